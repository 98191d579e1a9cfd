/*
 * Turns the settings colours and the skin name into one Qt style sheet string for the main window.
 * SkinAdi folds any skin name to one of two names. GorunumStilSayfasi uses that name to pick fixed
 * dark colours or the settings' form colours for the generic controls. The tool bars, name bar,
 * focus colour and header text always come from the settings. Most rules target widgets by object
 * name, so they reach only widgets whose names match the ones set in the main window.
 */
#include "app/Gorunum.h"

#include "core/Properties.h"

#include <QColor>

namespace {

// An invalid colour becomes "transparent", so an unset setting leaves that part unpainted instead
// of writing a broken rule. A valid colour is written as #rrggbb.
QString c(const QColor& col)
{
    return col.isValid() ? col.name(QColor::HexRgb) : QStringLiteral("transparent");
}

// A top-to-bottom gradient from a to b. Each end goes through c, so an invalid end becomes
// transparent.
QString gradient(const QColor& a, const QColor& b)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(c(a), c(b));
}

} // namespace

QString SkinAdi(const QString& name)
{
    // The compare ignores case: "black" or "BLACK" give "Black". Anything else, an empty name
    // included, gives "Caramel".
    return name.compare(QLatin1String("Black"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Black")
                                                                          : QStringLiteral("Caramel");
}

QString GorunumStilSayfasi(const TProperties& p)
{
    const bool black = SkinAdi(p.FP_Skin) == QLatin1String("Black");
    // The skin decides the generic controls; the settings colours decide the bars and buttons.
    const QString base = black ? QStringLiteral("#2b2b2b") : c(p.FP_FormColor);
    const QString text = black ? QStringLiteral("#e6e6e6") : c(p.FP_FormTextColor);
    const QString panel = black ? QStringLiteral("#3a3a3a") : QStringLiteral("#fbfaf7");
    const QString border = black ? QStringLiteral("#555555") : QStringLiteral("#c9bfa5");

    QString s;
    // The child selector also gives the window's direct children, such as the central widget, the
    // base background and text colour.
    s += QStringLiteral("QMainWindow#frmListeMain, QMainWindow#frmListeMain > QWidget { background: %1; color: %2; }\n")
             .arg(base, text);
    s += QStringLiteral("QTabWidget::pane { border: 1px solid %1; background: %2; }\n").arg(border, panel);
    s += QStringLiteral("QTabBar::tab { background: %1; color: %2; border: 1px solid %3; padding: 4px 10px; }\n"
                        "QTabBar::tab:selected { background: %4; font-weight: bold; }\n")
             .arg(base, text, border, panel);
    s += QStringLiteral("QWidget#tbrMain, QWidget#RzToolbar1, QWidget#RzToolbar2, QWidget#RzToolbar3, "
                        "QWidget#RzToolbar4, QWidget#RzToolbar8, QWidget#pnlUst "
                        "{ background: %1; color: %2; border: 0; spacing: 2px; }\n")
             .arg(gradient(p.FP_TopBarColorStart, p.FP_TopBarColorStop), c(p.FP_TopBarTextColor));
    s += QStringLiteral("QWidget#tbrMain QToolButton, QWidget#pnlUst QToolButton { color: %1; border: 1px solid transparent; "
                        "border-radius: 3px; padding: 2px 6px; }\n"
                        "QWidget#tbrMain QToolButton:hover, QWidget#tbrMain QToolButton:checked, "
                        "QWidget#pnlUst QToolButton:hover { background: %2; border-color: %3; }\n")
             .arg(c(p.FP_TopBarTextColor), gradient(p.FP_TopBarButtonColorStart, p.FP_TopBarButtonColorStop),
                  c(p.FP_TopBarButtonColorStop.darker(130)));
    s += QStringLiteral("QLabel#pnlMusteriAdi { background: %1; color: %2; font-weight: bold; padding: 2px 8px; }\n")
             .arg(gradient(p.FP_NameBarColorStar, p.FP_NameBarColorStop), c(p.FP_NameBarTextColor));
    s += QStringLiteral("QLabel#tmrAktif { background: black; color: #e0e0e0; font-weight: bold; padding: 2px 6px; }\n");
    s += QStringLiteral("QGroupBox { color: %1; }\n").arg(text);
    s += QStringLiteral("QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus, "
                        "QPlainTextEdit:focus, QTextEdit:focus { background: %1; }\n")
             .arg(c(p.FP_ComponentsFocusColor));
    // Only the dark skin restyles editors, tables and headers. The light skin leaves them to the
    // platform style apart from the focus and header-text rules.
    if (black) {
        s += QStringLiteral("QWidget { color: %1; } QLineEdit, QComboBox, QSpinBox, QDateEdit, QPlainTextEdit, "
                            "QTableView, QListView { background: #1f1f1f; color: %1; border: 1px solid %2; }\n"
                            "QHeaderView::section { background: #3a3a3a; color: %1; }\n")
                 .arg(text, border);
    }
    // This rule has the same selector as the dark-skin header rule and comes later, so the
    // settings' header text colour wins while the dark header background stays.
    s += QStringLiteral("QHeaderView::section { color: %1; }\n").arg(c(p.FP_HeaderTextColor));
    s += QStringLiteral("QStatusBar#StBarMain { background: %1; color: %2; }\n"
                        "QStatusBar#StBarMain QLabel { border: 1px solid %3; padding: 0 4px; }\n")
             .arg(base, text, border);
    return s;
}
