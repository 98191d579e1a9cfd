// The message and question dialogs, shown for real offscreen.
#include "common/QtPrinters.h"
#include "common/Modal.h"
#include "ui/WidgetDialogService.h"
#include "ui/Sorgu.h"
#include "ui/Uyari.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A snapshot taken inside the modal handler, while the dialog is still shown. The centring test
// below shows a message dialog is already gone when the service call returns.
struct Seen {
    QString objectName, title, message;
    QSize size;
    // True only when the window type, without its hint bits, is Qt::Tool.
    bool tool = false;
    QStringList visiblePictures;
    QStringList buttons;
    // Stays 0 when there is no lblMesaj label; QFont::pixelSize gives -1 when the font size is set
    // in points.
    int fontPixels = 0;
};

Seen look(QWidget* w)
{
    Seen s;
    s.objectName = w->objectName();
    s.title = w->windowTitle();
    s.size = w->size();
    // Masking drops hint flags, so only the window type is compared.
    s.tool = (w->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
    if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblMesaj"))) {
        s.message = l->text();
        s.fontPixels = l->font().pixelSize();
    }
    // Lists only pictures that are visible and have a pixmap, so a dialog holding several picture
    // labels reports just the one its kind shows.
    for (const char* name : {"imgOlumlu", "imgDikkat", "imgUyari", "imgSorgu"}) {
        auto* img = w->findChild<QLabel*>(QLatin1String(name));
        if (img && img->isVisible() && !img->pixmap().isNull())
            s.visiblePictures << QLatin1String(name);
    }
    // Each button becomes "objectName=text"; the sort below makes the comparison independent of
    // child order.
    for (auto* b : w->findChildren<QPushButton*>())
        s.buttons << b->objectName() + QLatin1Char('=') + b->text();
    s.buttons.sort();
    return s;
}

TEST(MesajGoster, ShowsTextPictureOfTheKindAndTamam)
{
    struct Case { int kind; QStringList pictures; };
    // Kinds 0 to 2 each show their own picture; kind 7 shows none, but the dialog still appears.
    const Case cases[] = {{0, {QStringLiteral("imgOlumlu")}}, {1, {QStringLiteral("imgDikkat")}},
                          {2, {QStringLiteral("imgUyari")}}, {7, {}}};
    for (const Case& c : cases) {
        util::WidgetDialogService service;
        Seen seen;
        // The handler runs while MesajGoster waits in the modal loop; clicking Tamam ends it.
        onNextModal([&](QWidget* w) {
            seen = look(w);
            childNamed<QPushButton>(w, "btnTamam")->click();
        });
        service.MesajGoster(QStringLiteral("Sipariş başarıyla kaydedildi."), c.kind);
        EXPECT_EQ(seen.objectName, QStringLiteral("frmUyari"));
        EXPECT_EQ(seen.message, QStringLiteral("Sipariş başarıyla kaydedildi."));
        EXPECT_EQ(seen.visiblePictures, c.pictures) << "kind " << c.kind;
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("btnTamam=Tamam")});
        // A fixed dialog size and a 13-pixel message font.
        EXPECT_EQ(seen.size, QSize(360, 257));
        EXPECT_EQ(seen.fontPixels, 13);
        EXPECT_TRUE(seen.tool);
    }
}

TEST(MesajGoster, CopyButtonPutsTheMessageOnTheClipboardAndTextIsPlain)
{
    util::WidgetDialogService service;
    // The markup and the ampersand show whether the label treats the message as plain text.
    const QString text = QStringLiteral("Hata : <b>Timeout</b> & bağlantı");
    QString shown;
    bool defaultIsTamam = false;
    onNextModal([&](QWidget* w) {
        shown = childNamed<QLabel>(w, "lblMesaj")->text();
        auto* copy = childNamed<QToolButton>(w, "btnCopy");
        EXPECT_EQ(copy->size(), QSize(25, 25));
        copy->click();
        defaultIsTamam = childNamed<QPushButton>(w, "btnTamam")->isDefault();
        // Enter closes through the default button.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // No button has focus here, so Enter can only close the dialog through the default button.
        QApplication::sendEvent(w, &enter);
    });
    // Cleared first, so the equality below can only come from the copy button.
    QApplication::clipboard()->clear();
    service.MesajGoster(text, 1);
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(defaultIsTamam);
    // No modal widget remains, so Enter closed the dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(SorguGoster, TrueOnlyForEvet)
{
    enum class Act { Evet, Hayir, CloseBox, Escape };
    struct Case { Act act; bool expected; };
    // Only Evet answers true; Hayır, the close box and Escape all answer false.
    for (Case c : {Case{Act::Evet, true}, Case{Act::Hayir, false}, Case{Act::CloseBox, false}, Case{Act::Escape, false}}) {
        util::WidgetDialogService service;
        Seen seen;
        onNextModal([&](QWidget* w) {
            seen = look(w);
            switch (c.act) {
            case Act::Evet: childNamed<QPushButton>(w, "btnEvet")->click(); break;
            case Act::Hayir: childNamed<QPushButton>(w, "btnHayir")->click(); break;
            case Act::CloseBox: w->close(); break;
            case Act::Escape: {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(w, &esc);
                break;
            }
            }
        });
        // int(c.act) names the failing case in the output.
        EXPECT_EQ(service.SorguGoster(QStringLiteral("Sepetteki ürünler silinsin mi?")), c.expected) << int(c.act);
        EXPECT_EQ(seen.objectName, QStringLiteral("frmSorgu"));
        EXPECT_EQ(seen.title, QStringLiteral("Onay"));
        EXPECT_EQ(seen.message, QStringLiteral("Sepetteki ürünler silinsin mi?"));
        EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("btnEvet=Evet"), QStringLiteral("btnHayir=Hayır")}));
        EXPECT_EQ(seen.visiblePictures, QStringList{QStringLiteral("imgSorgu")});
        // The question dialog has its own size, 326 by 220, and a 15-pixel font, unlike the
        // message dialog.
        EXPECT_EQ(seen.size, QSize(326, 220));
        EXPECT_EQ(seen.fontPixels, 15);
        EXPECT_TRUE(seen.tool);
    }
}

TEST(SorguGoster, EvetIsTheDefaultButton)
{
    util::WidgetDialogService service;
    // Enter with no button clicked presses Evet, so SorguGoster returns true.
    onNextModal([&](QWidget* w) {
        EXPECT_TRUE(childNamed<QPushButton>(w, "btnEvet")->isDefault());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
    });
    EXPECT_TRUE(service.SorguGoster(QStringLiteral("Devam edilsin mi?")));
}

TEST(DialogService, DialogsAreCentredOnTheMainFormAndFreedAfterEachCall)
{
    QWidget main;
    // The main form's centre is at (100 + 500, 100 + 350) = (600, 450).
    main.setGeometry(100, 100, 1000, 700);
    main.show();
    util::WidgetDialogService service(&main);
    QPointer<QWidget> dialog;
    onNextModal([&](QWidget* w) {
        dialog = w;
        EXPECT_EQ(w->parentWidget(), &main);
        // The dialog's centre must lie within 40 pixels, measured as Manhattan length, of (600,
        // 450).
        EXPECT_LE((w->geometry().center() - main.geometry().center()).manhattanLength(), 40);
        childNamed<QPushButton>(w, "btnTamam")->click();
    });
    service.MesajGoster(QStringLiteral("x"), 0);
    // Already null when MesajGoster returns: the service frees the dialog itself, without the test
    // processing posted events.
    EXPECT_TRUE(dialog.isNull());
}

TEST(DialogService, SystemErrorBoxHasTheErrorIcon)
{
    util::WidgetDialogService service;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text, title;
    onNextModal([&](QWidget* w) {
        // The system error goes through a QMessageBox rather than the frmUyari dialog.
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        text = box->text();
        title = box->windowTitle();
        // accept() closes the box so SistemHatasi returns.
        box->accept();
    });
    service.SistemHatasi(QStringLiteral("Ini dosyadan okunamadı"), QStringLiteral("Hata"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(text, QStringLiteral("Ini dosyadan okunamadı"));
    EXPECT_EQ(title, QStringLiteral("Hata"));
}

} // namespace
