/*
 * Builds the modal error window shown by the application's error hook and its HTML report, and
 * handles a fault end to end. HataGoster first appends the fault to the program's error log, then
 * fills the window's f* fields and runs it. showEvent copies those fields into read-only boxes.
 * The four buttons set sonuc_, and only a successful action closes the window. RaporOlustur reads
 * the boxes back, so saving and mailing report what the window shows. A failed save or mail keeps
 * the window open with a message.
 */
#include "support/Hata.h"

#include "core/AppContext.h"
#include "core/util/Base64.h"
#include "core/util/Versiyon.h"
#include "platform/ProgramFolder.h"
#include "support/HataGunlugu.h"
#include "support/MailSender.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace support {

QString HtmlKacis(const QString& text)
{
    // Escapes the five characters that can break HTML text or attribute values, for example "a<b"
    // becomes "a&lt;b". Other characters pass through unchanged, so the output is at least as long
    // as the input, hence the reserve.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

namespace {

// Every field of the window is display-only. The values come from the f* members at show time.
QLineEdit* saltOkunur(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

QPushButton* dugme(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default off on every button, only btnDEVAM, made default below, answers Enter, so
    // Enter continues rather than exiting or sending.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmHata::TfrmHata(AppContext& ctx, QWidget* owner) : QDialog(owner), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmHata"));
    setWindowTitle(QStringLiteral("Hata"));
    setModal(true);
    setFixedSize(432, 448);

    edtZAMAN = saltOkunur(this, "edtZAMAN");
    edtBASLIK = saltOkunur(this, "edtBASLIK");
    edtSINIF = saltOkunur(this, "edtSINIF");
    edtGONDEREN = saltOkunur(this, "edtGONDEREN");
    edtVersiyon = saltOkunur(this, "edtVersiyon");
    memHATA = new QPlainTextEdit(this);
    memHATA->setObjectName(QStringLiteral("memHATA"));
    memHATA->setReadOnly(true);

    auto* baslik = new QLabel(QStringLiteral("DİKKAT! Hata Algılandı!"), this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    baslik->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold; font-size: 12pt;"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Oluşum Zamanı"), edtZAMAN);
    form->addRow(QStringLiteral("Başlık"), edtBASLIK);
    form->addRow(QStringLiteral("Sınıf Adı"), edtSINIF);
    form->addRow(QStringLiteral("Hatayı Gönderen"), edtGONDEREN);
    form->addRow(QStringLiteral("Program Versiyonu"), edtVersiyon);

    btnPOSTA = dugme(this, "btnPOSTA", QStringLiteral("Hata Gönder"));
    btnKAYDET = dugme(this, "btnKAYDET", QStringLiteral("Kaydet"));
    btnDEVAM = dugme(this, "btnDEVAM", QStringLiteral("Devam"));
    btnDEVAM->setDefault(true);
    btnExit = dugme(this, "btnExit", QStringLiteral("Çıkış"));
    auto* dugmeler = new QHBoxLayout;
    for (QPushButton* b : {btnPOSTA, btnKAYDET, btnDEVAM, btnExit})
        dugmeler->addWidget(b);

    auto* kok = new QVBoxLayout(this);
    kok->addWidget(baslik);
    kok->addLayout(form);
    kok->addWidget(new QLabel(QStringLiteral("Hata açıklaması"), this));
    kok->addWidget(memHATA, 1);
    kok->addLayout(dugmeler);

    SaveDlg = new QFileDialog(this);
    SaveDlg->setObjectName(QStringLiteral("SaveDlg"));
    SaveDlg->setAcceptMode(QFileDialog::AcceptSave);
    SaveDlg->setDefaultSuffix(QStringLiteral("html"));
    SaveDlg->setNameFilter(QStringLiteral("*.html"));
    SaveDlg->setFileMode(QFileDialog::AnyFile); // asks before overwriting (the default)
    // Returns an empty string when the dialog is cancelled or yields no file. btnKAYDETClick
    // treats that as "do nothing". Because this is a member, a test can swap it for a function
    // returning a fixed path.
    DosyaSec = [this]() -> QString {
        if (SaveDlg->exec() != QDialog::Accepted || SaveDlg->selectedFiles().isEmpty())
            return {};
        return SaveDlg->selectedFiles().constFirst();
    };

    connect(btnPOSTA, &QPushButton::clicked, this, &TfrmHata::btnPOSTAClick);
    connect(btnKAYDET, &QPushButton::clicked, this, &TfrmHata::btnKAYDETClick);
    connect(btnDEVAM, &QPushButton::clicked, this, &TfrmHata::btnDEVAMClick);
    connect(btnExit, &QPushButton::clicked, this, &TfrmHata::btnExitClick);
}

QString TfrmHata::HataMetni(const QString& mesaj)
{
    // The message follows two fixed lines, so the window text always starts with the warning
    // header.
    return QStringLiteral("DİKKAT! Hata Algılandı!") + QLatin1Char('\n') + QStringLiteral("Tespit Edilen hata türü : ")
           + QLatin1Char('\n') + mesaj;
}

void TfrmHata::showEvent(QShowEvent* e)
{
    // The time is taken when the window is shown, from the context's clock rather than the
    // system's. The f* fields must therefore be set before exec, because they are copied only
    // here.
    edtZAMAN->setText(QLocale::system().toString(ctx_.clock().now(), QLocale::ShortFormat));
    edtBASLIK->setText(fCaption);
    edtSINIF->setText(fClassName);
    edtGONDEREN->setText(fSenderClassName);
    edtVersiyon->setText(fVersion);
    memHATA->setPlainText(fHata);
    QDialog::showEvent(e);
}

// Appends to rapor without clearing it. The caller passes an empty list. Every value from the
// properties, the user and the boxes goes through HtmlKacis, so error text containing markup
// cannot change the report's structure.
void TfrmHata::RaporOlustur(QStringList& rapor) const
{
    const TProperties& p = ctx_.Properties();
    const TProgramUser& u = ctx_.ProgramUser();
    const auto h = [](const QString& s) { return HtmlKacis(s); };
    const QString deger = QStringLiteral("<TD Style=\"Color: Navy;\"><b>");
    rapor << QStringLiteral("<html>") << QStringLiteral("<Title>Hata Bildirim Raporu</Title>")
          << QStringLiteral("<Body style=\"font-family: verdana;\">") << QStringLiteral("<Center>")
          << QStringLiteral("<H4>QOR Yazılım") << QStringLiteral("<br>Hata Bildirim Raporu<br><H4>")
          << QStringLiteral("<HR Style=\"Color: Red;\">") << QStringLiteral("<Table Width=\"100%\">")
          << QStringLiteral("<TR>");
    rapor << QStringLiteral("<TD Width='17%'><b>Program Türü")
          << deger + h(p.Company) + QStringLiteral(" Müşteri Kavelta<b>") << QStringLiteral("<TR>") << QStringLiteral("<TR>");
    rapor << QStringLiteral("<TD Width='17%'><b>Hata Alan Müşteri<b>")
          << deger + h(u.CariKodu) + QStringLiteral(" - ") + h(u.Cariisim) + QStringLiteral("<b>") << QStringLiteral("<TR>")
          << QStringLiteral("<TR>");
    rapor << QStringLiteral("<TD Width='17%'><b>Program Versiyonu") << deger + h(edtVersiyon->text()) + QStringLiteral("<b>")
          << QStringLiteral("<TR>");
    rapor << QStringLiteral("<TD><b>Tarih") << QStringLiteral("<TD Style=\"Color: Navy;\"><B>") + h(edtZAMAN->text())
          << QStringLiteral("<TR>");
    rapor << QStringLiteral("<TD><b>Başlık<TD>") << h(edtBASLIK->text()) << QStringLiteral("<TR>");
    rapor << QStringLiteral("<TD><b>Sınf Adı<TD>") << h(edtSINIF->text()) << QStringLiteral("<TR>");
    rapor << QStringLiteral("<TD><b>Hatayı oluşturan<TD>") << h(edtGONDEREN->text()) << QStringLiteral("<TR>");
    rapor << QStringLiteral("<TD><b>Hata açıklaması<TD>") << h(memHATA->toPlainText());
    rapor << QStringLiteral("</Table>") << QStringLiteral("<BR><HR Style=\"Color: navy;\"> ") << QStringLiteral("</Center>")
          << QStringLiteral("</Body>") << QStringLiteral("</html>");
}

void TfrmHata::btnDEVAMClick()
{
    sonuc_ = Sonuc::Devam;
    accept();
}

void TfrmHata::btnExitClick()
{
    sonuc_ = Sonuc::Cikis;
    reject();
}

void TfrmHata::btnKAYDETClick()
{
    QStringList rapor;
    RaporOlustur(rapor);
    // The report is built before the file is chosen. On cancel nothing is written and sonuc_ stays
    // as it was, so the window remains open.
    const QString dosya = DosyaSec ? DosyaSec() : QString();
    if (dosya.isEmpty())
        return;
    // The report is a local file: the program's code page, with references for what it cannot hold.
    QByteArray bytes;
    const util::KodSayfasi& kp = ctx_.kodSayfasi();
    for (const QString& satir : std::as_const(rapor)) {
        // Encoding runs one code point at a time so that each unmappable character can be replaced
        // on its own. A real '?' is kept as is. Any other character that encodes to "?" becomes a
        // numeric reference, for example U+4E2D becomes "&#20013;", which a browser shows
        // correctly.
        for (char32_t c : satir.toUcs4()) {
            const QString tek = QString::fromUcs4(&c, 1);
            const QByteArray b = kp.encode(tek);
            if (b == "?" && c != U'?')
                bytes += "&#" + QByteArray::number(quint32(c)) + ';';
            else
                bytes += b;
        }
        // Each list item becomes one CRLF-terminated line.
        bytes += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // short write or commit leaves any existing file untouched and reports errorString.
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        ctx_.MesajGoster(QStringLiteral("Hata : ") + f.errorString(), 1);
        return;
    }
    sonuc_ = Sonuc::Kaydedildi;
    accept();
}

void TfrmHata::btnPOSTAClick()
{
    QStringList rapor;
    RaporOlustur(rapor);
    const util::BuildSettings& b = ctx_.build();
    const TProperties& p = ctx_.Properties();
    // The sender's display name is the company name, followed by the build's suffix when the
    // suffix is set.
    QString gorunenAd = p.Company;
    if (!b.mailSenderSuffix.isEmpty())
        gorunenAd += QLatin1Char(' ') + b.mailSenderSuffix;
    TMailSend::Secenekler s;
    s.port = b.mailPort;
    s.caDosyasi = b.mailCaFile;
    // The stored mail password is Base64-decoded through the program's code page before use.
    TMailSend mail(b.mailServer, gorunenAd, util::Base64Coz(p.FEmailPass, ctx_.kodSayfasi()), b.mailUser, s);
    // SendMesaj blocks, so the wait cursor is shown for the whole send and restored before the
    // result is checked.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = mail.SendMesaj(b.mailTo, QStringLiteral("Hata Kaydı"), rapor);
    QGuiApplication::restoreOverrideCursor();
    // On failure the message is shown and the window stays open, so the user can still save or
    // continue.
    if (!ok) {
        ctx_.MesajGoster(QStringLiteral("Hata gönderilemedi"), 1);
        return;
    }
    ctx_.MesajGoster(QStringLiteral("Hata başarıyla gönderildi"), 0);
    sonuc_ = Sonuc::Gonderildi;
    accept();
}

QString HataGunlukDosyasi(const AppContext& ctx)
{
    return THataGunlugu::DosyaAdi(ctx.programFolder(), liste::programFile());
}

void HataGoster(AppContext& ctx, QWidget* anaPencere, const HataBilgisi& hata)
{
    // The log line is written before the window is built, so a log write failure throws out of
    // HataGoster and no window appears.
    THataGunlugu(HataGunlukDosyasi(ctx), ctx.kodSayfasi())
        .Yaz(HataSatiri{ctx.clock().now(), hata.aktifForm, hata.hataSinifi, hata.mesaj});

    TfrmHata frm(ctx, anaPencere);
    frm.fSenderClassName = hata.gonderen;
    frm.fClassName = hata.hataSinifi;
    // With no main window, the caption is empty.
    frm.fCaption = anaPencere ? anaPencere->windowTitle() : QString();
    frm.fVersion = util::ProgramVersiyonu();
    frm.fHata = TfrmHata::HataMetni(hata.mesaj);
    QApplication::beep();
    frm.exec();
    // Only "Çıkış" ends the session. Devam, Kaydedildi and Gonderildi leave the main window open.
    if (frm.sonuc() == TfrmHata::Sonuc::Cikis) {
        ctx.GirisBasarili = false;
        if (anaPencere)
            anaPencere->close();
    }
}

} // namespace support
