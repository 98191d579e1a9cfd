#pragma once
// TBaseForm: the generic record-editing window. A derived window puts its controls into
// pnlIcerik, sets the editing query qryKayit (a DataSet, DataSet.h) and binds its edits through
// dtsKayit; the bottom panel "İşlemler" carries the four buttons:
//
//   "Kayıt Ekle" btnEkle    -> btnEkleClick:   qryKayit->insert()
//   "Kayıt Sil"  btnSIL     -> btnSILClick:    qryKayit->remove() when there is a current record
//   "Kaydet"     btnKAYDET  -> btnKAYDETClick: qryKayit->post()
//   "Vazgeç"     btnVAZGEC  -> btnVAZGECClick: qryKayit->cancel()
//
// Button states follow qryKayit's state (ButonDurumu, run at creation and on every state change):
// editing, inserting or key entry -> "Kaydet" and "Vazgeç" on, "Kayıt Ekle" and "Kayıt Sil" off;
// any other open state -> the reverse; closed -> all four off.
//
// Enter in any control but a button moves the focus to the next control and goes no further (the
// window previews the keys). The window deletes itself when it closes, so open it with exec() on
// an object made with new and do not touch it afterwards:
//
//   auto* frm = new TfrmRobot(ctx, parent);   // derives from TBaseForm
//   frm->exec();
//
// The handlers are virtual: a derived window may add to them (calling the base).
#include "ui/DataSet.h"

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace db {
class Session;
}

class TBaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseForm(db::Session& session, QWidget* parent = nullptr);
    ~TBaseForm() override;

    QWidget* pnlIcerik;        // the derived window's controls
    QGroupBox* pnlIslemler;    // "İşlemler"
    QPushButton* btnEkle;
    QPushButton* btnSIL;
    QPushButton* btnKAYDET;
    QPushButton* btnVAZGEC;
    liste::DataSet* qryKayit;
    liste::DataSource* dtsKayit;

    // The button-state rule, applied to qryKayit's current state.
    void ButonDurumu();

public Q_SLOTS:
    virtual void btnEkleClick();
    virtual void btnKAYDETClick();
    virtual void btnSILClick();
    virtual void btnVAZGECClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override; // FormKeyPress
    void closeEvent(QCloseEvent* event) override;               // FormClose
};
