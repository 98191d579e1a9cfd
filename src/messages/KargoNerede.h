#pragma once
// "Kargom Nerede": the cargo company's tracking page for one shipment, in an embedded browser.
// The invoice window sets fKargoNo (KargoNo(document number): its last six characters) and shows
// the window modally; the page is opened when the window shows.
#include <QDialog>
#include <QString>

class AppContext;

namespace liste { class WebBrowser; }

class TfrmKargoNerede : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKargoNerede(AppContext& ctx, QWidget* parent = nullptr);

    QString fKargoNo;
    liste::WebBrowser* webKargoNerede;

    // The address the window opens: the tracking page of the build's cargo host for fKargoNo.
    QString Adres() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    AppContext& ctx_;
    bool gosterildi_ = false;
};
