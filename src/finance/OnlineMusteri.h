#pragma once
// "Online Müşteri" of the salesman page: the customers the service host knows as online.
#include <QWidget>

class AppContext;
class QPushButton;

namespace db { class RowSetModel; }
namespace liste { class Grid; }

class TOnlineMusteriSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TOnlineMusteriSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // "Yenile": reruns qryOnline (only once the user has logged in).
    void btnUpdateClick();

    QPushButton* btnUpdate;
    liste::Grid* grdOnline;
    db::RowSetModel* qryOnline;

private:
    AppContext& ctx_;
};
