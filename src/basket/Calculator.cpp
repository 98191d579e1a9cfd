/*
 * A four-function calculator whose buttons and keyboard both end in Tus. The display holds the
 * number being typed or the last result: deger reads it back with "," as the decimal mark, and
 * goster writes a value or "Hata". birikim_ holds the running total, islem_ the operation waiting
 * for its operand, yeniSayi_ whether the next digit starts a new number, and hata_ whether the
 * next key must reset first. Operations run left to right without precedence, so 2 + 3 * 4 = gives
 * 20.
 */
#include "basket/Calculator.h"

#include "core/util/Format.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TfrmCalculator::TfrmCalculator(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    setModal(true);
    // Closing only hides the window, so the object and its running total remain for the next
    // showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* ana = new QVBoxLayout(this);
    edtEkran = new QLineEdit(QStringLiteral("0"), this);
    edtEkran->setObjectName(QStringLiteral("edtEkran"));
    edtEkran->setReadOnly(true);
    edtEkran->setAlignment(Qt::AlignRight);
    // The display and all buttons refuse focus, so key presses reach keyPressEvent instead of
    // pressing a focused button.
    edtEkran->setFocusPolicy(Qt::NoFocus);
    QFont f = edtEkran->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    edtEkran->setFont(f);
    ana->addWidget(edtEkran);
    auto* g = new QGridLayout;
    const char* const tuslar[5][4] = {{"C", "←", "%", "/"},
                                      {"7", "8", "9", "*"},
                                      {"4", "5", "6", "-"},
                                      {"1", "2", "3", "+"},
                                      {"±", "0", ",", "="}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const QString t = QString::fromUtf8(tuslar[r][c]);
            auto* b = new QPushButton(t, this);
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(48, 40);
            connect(b, &QPushButton::clicked, this, [this, t] { Tus(t); });
            g->addWidget(b, r, c);
        }
    ana->addLayout(g);
}

QString TfrmCalculator::Ekran() const
{
    return edtEkran->text();
}

double TfrmCalculator::deger() const
{
    // Dots are dropped as thousands separators and the comma becomes the decimal point, so
    // "1.234,5" reads as 1234.5.
    QString t = edtEkran->text();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

void TfrmCalculator::goster(double v)
{
    // Division by zero (NAN from hesapla) or overflow ends here. hata_ then makes the next key
    // clear everything first.
    if (!std::isfinite(v)) {
        edtEkran->setText(QStringLiteral("Hata"));
        hata_ = true;
        return;
    }
    edtEkran->setText(liste::format::FloatToStr(v));
}

void TfrmCalculator::hesapla()
{
    const double v = deger();
    // Applies the pending operation to the total using the displayed number. With no operation
    // pending, the number simply becomes the total.
    if (islem_ == QLatin1String("+"))
        birikim_ += v;
    else if (islem_ == QLatin1String("-"))
        birikim_ -= v;
    else if (islem_ == QLatin1String("*"))
        birikim_ *= v;
    else if (islem_ == QLatin1String("/"))
        birikim_ = v == 0 ? NAN : birikim_ / v;
    else
        birikim_ = v;
    goster(birikim_);
}

void TfrmCalculator::Tus(const QString& tus)
{
    // After an error, every key resets first. C stops there, while any other key carries on, so a
    // digit after "Hata" starts a fresh number.
    if (tus == QLatin1String("C") || hata_) {
        edtEkran->setText(QStringLiteral("0"));
        birikim_ = 0;
        islem_.clear();
        yeniSayi_ = true;
        hata_ = false;
        if (tus == QLatin1String("C"))
            return;
    }
    if (tus.size() == 1 && tus.at(0).isDigit()) {
        // A new number or a lone "0" is replaced by the digit. Otherwise digits are appended up to
        // 20 characters, and any further ones are ignored.
        if (yeniSayi_ || edtEkran->text() == QLatin1String("0"))
            edtEkran->setText(tus);
        else if (edtEkran->text().size() < 20)
            edtEkran->setText(edtEkran->text() + tus);
        yeniSayi_ = false;
    } else if (tus == QLatin1String(",")) {
        if (yeniSayi_) {
            edtEkran->setText(QStringLiteral("0,"));
            yeniSayi_ = false;
        } else if (!edtEkran->text().contains(QLatin1Char(','))) {
            edtEkran->setText(edtEkran->text() + tus);
        }
    } else if (tus == QStringLiteral("←")) {
        // Backspace edits only a number being typed, never a shown result. Removing the last
        // digit, or leaving just "-", shows "0".
        if (!yeniSayi_) {
            QString t = edtEkran->text();
            t.chop(1);
            edtEkran->setText(t.isEmpty() || t == QLatin1String("-") ? QStringLiteral("0") : t);
        }
    } else if (tus == QStringLiteral("±")) {
        goster(-deger());
    } else if (tus == QLatin1String("%")) {
        // percent of the running value, as desktop calculators do
        goster(islem_.isEmpty() ? deger() / 100 : birikim_ * deger() / 100);
    } else if (tus == QLatin1String("=")) {
        // The result stays in birikim_, so an operator pressed next continues from it.
        hesapla();
        islem_.clear();
        yeniSayi_ = true;
    } else if (QStringLiteral("+-*/").contains(tus) && tus.size() == 1) {
        // An operator pressed right after another only swaps the pending operation. After a typed
        // number, or with nothing pending, the total is computed first: 5 + 3 - computes 8 and
        // then waits for the subtraction's operand.
        if (!yeniSayi_ || islem_.isEmpty())
            hesapla();
        islem_ = tus;
        yeniSayi_ = true;
    }
}

void TfrmCalculator::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Tus(QStringLiteral("="));
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        Tus(QStringLiteral("←"));
        return;
    }
    if (e->key() == Qt::Key_Delete) {
        Tus(QStringLiteral("C"));
        return;
    }
    // The period key types the decimal comma that the display uses.
    if (t == QLatin1String("."))
        Tus(QStringLiteral(","));
    else if (t.size() == 1 && (t.at(0).isDigit() || QStringLiteral(",+-*/=%").contains(t)))
        Tus(t);
    else
        QDialog::keyPressEvent(e);
}

void TfrmCalculator::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}
