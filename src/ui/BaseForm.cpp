/*
 * Base dialog for editing one record set. It owns a DataSet (qryKayit), a DataSource (dtsKayit),
 * four buttons that call the DataSet's insert, remove, post and cancel, and an application-wide
 * key filter. Every state change of the DataSet reaches ButonDurumu through dtsKayit, which
 * switches the buttons between browsing and editing. Closing cancels a pending edit, and
 * WA_DeleteOnClose then frees the window.
 */
#include "ui/BaseForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TBaseForm::TBaseForm(db::Session& session, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BaseForm"));
    setAttribute(Qt::WA_DeleteOnClose); // FormClose: the window frees itself

    pnlIcerik = new QWidget(this);
    pnlIcerik->setObjectName(QStringLiteral("pnlIcerik"));

    pnlIslemler = new QGroupBox(QStringLiteral("İşlemler"), this);
    pnlIslemler->setObjectName(QStringLiteral("pnlIslemler"));
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, pnlIslemler);
        b->setObjectName(QLatin1String(name));
        // Enter belongs to the focus movement, never to a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    btnEkle = button("btnEkle", QStringLiteral("Kayıt Ekle"));
    btnSIL = button("btnSIL", QStringLiteral("Kayıt Sil"));
    btnKAYDET = button("btnKAYDET", QStringLiteral("Kaydet"));
    btnVAZGEC = button("btnVAZGEC", QStringLiteral("Vazgeç"));
    auto* buttons = new QHBoxLayout(pnlIslemler);
    buttons->addWidget(btnEkle);
    buttons->addWidget(btnSIL);
    buttons->addStretch(1);
    buttons->addWidget(btnKAYDET);
    buttons->addWidget(btnVAZGEC);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlIcerik, 1);
    layout->addWidget(pnlIslemler);

    connect(btnEkle, &QPushButton::clicked, this, &TBaseForm::btnEkleClick);
    connect(btnSIL, &QPushButton::clicked, this, &TBaseForm::btnSILClick);
    connect(btnKAYDET, &QPushButton::clicked, this, &TBaseForm::btnKAYDETClick);
    connect(btnVAZGEC, &QPushButton::clicked, this, &TBaseForm::btnVAZGECClick);

    // Both objects are children of the window and are destroyed with it. dtsKayit forwards
    // qryKayit's stateChanged.
    qryKayit = new liste::DataSet(session, this);
    qryKayit->setObjectName(QStringLiteral("qryKayit"));
    dtsKayit = new liste::DataSource(qryKayit, this);
    dtsKayit->setObjectName(QStringLiteral("dtsKayit"));

    // FormCreate: the rule follows every state change and is applied once now.
    connect(dtsKayit, &liste::DataSource::stateChanged, this, &TBaseForm::ButonDurumu);
    // It is run once here because no state change has been emitted yet.
    ButonDurumu();

    // Key preview: the window sees keys before its controls.
    qApp->installEventFilter(this);
}

TBaseForm::~TBaseForm() = default;

void TBaseForm::ButonDurumu()
{
    using State = liste::DataSet::State;
    const State s = qryKayit->state();
    if (s == State::Inactive) {
        btnEkle->setEnabled(false);
        btnSIL->setEnabled(false);
        btnKAYDET->setEnabled(false);
        btnVAZGEC->setEnabled(false);
        return;
    }
    // In Browse, Kaydet and Vazgeç are off while Kayıt Ekle and Kayıt Sil are on; Insert flips all
    // four.
    const bool editing = s == State::Edit || s == State::Insert || s == State::SetKey;
    btnKAYDET->setEnabled(editing);
    btnVAZGEC->setEnabled(editing);
    btnEkle->setEnabled(!editing);
    btnSIL->setEnabled(!editing);
}

void TBaseForm::btnEkleClick()
{
    qryKayit->insert();
}

void TBaseForm::btnKAYDETClick()
{
    qryKayit->post();
}

void TBaseForm::btnSILClick()
{
    // recNo() is negative when there is no current record, for example an empty result, and then
    // nothing is deleted.
    if (qryKayit->isOpen() && qryKayit->recNo() >= 0)
        qryKayit->remove();
}

void TBaseForm::btnVAZGECClick()
{
    qryKayit->cancel();
}

bool TBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The filter sees key presses from the whole application, so it acts only on widgets in
        // this window while it is active. Buttons, QTextEdit and QPlainTextEdit keep Enter for
        // pressing or for new lines.
        if (w && (key == Qt::Key_Return || key == Qt::Key_Enter) && w->window() == this && isActiveWindow() &&
            !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QTextEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)) {
            // Returning true stops the key, so the control never receives Enter.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBaseForm::closeEvent(QCloseEvent* event)
{
    // A pending insert or edit is discarded rather than posted when the window closes.
    if (qryKayit->isEditing())
        qryKayit->cancel();
    QDialog::closeEvent(event);
}
