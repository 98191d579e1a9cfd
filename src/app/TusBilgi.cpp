/*
 * Builds the modal key-help dialog. satirlar turns key and description pairs into text, and kutu
 * wraps that text in a read-only box. The constructor puts the customer box and the salesman box
 * side by side in one group, with an OK button below. The plasiyer flag decides whether the
 * salesman box shows and which of the two fixed widths the dialog takes.
 */
#include "app/TusBilgi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One entry per line pair: the key, then what it does.
QString satirlar(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // Each pair adds two lines: the key, then its meaning indented by four spaces. For example,
    // {"F3", "Temizle"} gives "F3" and then "    Temizle".
    QStringList lines;
    for (const auto& [tus, is] : entries) {
        lines << QString::fromUtf8(tus) << QStringLiteral("    ") + QString::fromUtf8(is);
    }
    return lines.join(QLatin1Char('\n'));
}

QPlainTextEdit* kutu(const QString& name, const QString& text, QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    // Read-only, so the list can be scrolled and selected but not edited.
    m->setReadOnly(true);
    m->setPlainText(text);
    return m;
}

} // namespace

TfrmTusBilgi::TfrmTusBilgi(bool plasiyer, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTusBilgi"));
    setWindowTitle(QStringLiteral("Tuş Bilgisi"));
    setModal(true);

    grpKisaYollar = new QGroupBox(QStringLiteral("Kısa Yollar"), this);
    grpKisaYollar->setObjectName(QStringLiteral("grpKisaYollar"));
    mmMusteri = kutu(QStringLiteral("mmMusteri"),
                     satirlar({{"Enter", "Bul"},
                               {"F3", "Temizle"},
                               {"F12", "İskonto Ekranı"},
                               {"Ctrl + F", "Hızlı Arama"},
                               {"Ctrl + S", "Sepet"},
                               {"Ctrl + R", "Resim"},
                               {"Ctrl + H", "Hesap Makinası"},
                               {"Ctrl + D", "Muadil Stoklar"},
                               {"F11", "Banner Ekranı"}}),
                     grpKisaYollar);
    mmPlasiyer = kutu(QStringLiteral("mmPlasiyer"),
                      satirlar({{"Ctrl + M", "Plasiyer Açık Sepet Rehberi"},
                                {"Ctrl + N", "Tüm Plasiyer Açık Sepet Rehberi"},
                                {"Ctrl + B", "Müşteri Açık Sepet Rehberi"},
                                {"Ctrl + 1", "Müşteri Değiştirme Rehberi"},
                                {"Ctrl + X", "Müşteri Bilgileri"}}),
                      grpKisaYollar);
    auto* boxes = new QHBoxLayout(grpKisaYollar);
    boxes->addWidget(mmMusteri);
    boxes->addWidget(mmPlasiyer);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // As the default button, it closes the dialog through accept when Enter is pressed.
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpKisaYollar);
    layout->addWidget(btnTamam, 0, Qt::AlignRight);

    // The salesman box is always built and only hidden. When it is hidden, the width drops from
    // 541 to 235 so no empty half remains, while the height stays 330 in both cases.
    mmPlasiyer->setVisible(plasiyer);
    setFixedSize(plasiyer ? PlasiyerGenislik : MusteriGenislik, 330);
}
