#pragma once
// Small pieces every finance sheet uses: the wait window around a query, a grid bound to its own
// result model, the "Excel'e Aktar" pop-up entry, procedure parameters sent as NULL.
#include <QString>
#include <QVariant>

#include <functional>

class AppContext;
class QAction;
class QMenu;
class QWidget;

namespace db {
class Query;
class RowSetModel;
}
namespace liste {
class Grid;
class GridView;
}

// The wait window (and the wait cursor) for as long as it lives.
class TBekleme {
public:
    explicit TBekleme(AppContext& ctx);
    ~TBekleme();
    TBekleme(const TBekleme&) = delete;
    TBekleme& operator=(const TBekleme&) = delete;

private:
    QWidget* pencere_ = nullptr;
};

// The columns of a BA / BS form list (the customer's own and the staff's sheet of all customers).
void BABSKolonlari(liste::GridView* v);

// A grid named `ad` (view "<ad>View") bound to a new result model named `sorgu`.
liste::Grid* ListeOlustur(QWidget* parent, const QString& ad, const QString& sorgu, db::RowSetModel** model);

// Adds the pop-up entry `ad` ("Excel'e Aktar" unless another caption is given) to the grid's
// pop-up menu (made on first use); the entry exports the grid.
QAction* ExcelMenusuEkle(liste::Grid* grid, const QString& ad, const QString& baslik = QStringLiteral("Excel'e Aktar"));
// Adds any entry to the grid's pop-up menu.
QAction* MenuyeEkle(liste::Grid* grid, const QString& ad, const QString& baslik, std::function<void()> tetik);

// A date as the procedures give it: a date-time value or its text "yyyy-MM-dd ...".
class QDate;
QDate TarihDegeri(const QVariant& v);
// The invoice detail of the grid's row, its number, customer, date and name read from the named
// fields.
void SatirFaturaDetayi(AppContext& ctx, const liste::GridView* v, int row, const char* no, const char* cari,
                       const char* tarih, const char* isim, QWidget* parent);

// "NULL when empty": the code, or NULL.
void KodVeyaNull(db::Query& q, const QString& parametre, const QString& kod);
// "only when set": the code, or the parameter left without a value (it reaches the server as NULL).
void KodVarsa(db::Query& q, const QString& parametre, const QString& kod);

// The month choices "Ocak" .. "Aralık" (values 1..12).
class QComboBox;
QComboBox* AyKutusu(QWidget* parent, const QString& ad, int secili);
int AyDegeri(const QComboBox* kutu);

// The user is a salesman or staff member.
bool PlasiyerMi(const AppContext& ctx);
