#pragma once
// "Robot Kelime Kayıtları": staff keep the pairs of a correct search word and the wrong spellings
// users type for it (tb_robot), which the server's search reads. Built on the record-editing window:
// "Doğru Kelime" finds or starts a word's row, "Yanlış Kelimeler" holds its spellings, the list
// below shows every row (a double-click loads one).
#include "ui/BaseForm.h"

class AppContext;
class QLineEdit;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TfrmRobot : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmRobot(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtDogru;  // "Doğru Kelime" (not bound)
    QLineEdit* edtYanlis; // "Yanlış Kelimeler", bound to y_kelime
    liste::Grid* grdStok;
    liste::GridView* grdStokDBTableView1;
    db::RowSetModel* qryRobot;

    // The letters a stored word may not hold, replaced as the search expects them.
    static QString HarfCevir(const QString& kelime);

    void FormShow();
    void edtDogruExit();
    void grdStokDBTableView1DblClick();
    bool qryKayitBeforePost();
    void qryKayitAfterPost();
    bool qryKayitBeforeDelete();
    void qryKayitAfterDelete();
    void qryKayitAfterCancel();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListeyiAc();
    void KayitNoYukle(int inckeyno);
    AppContext& ctx_;
    bool gosterildi_ = false;
};
