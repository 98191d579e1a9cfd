/*
 * Sets and reads properties of objects in a window tree by objectName, so data-driven layouts can
 * change them by name. Each function finds its object with Bul, which checks the root itself and
 * then any descendant, and then branches on type. Actions and grid columns come first, then a
 * widget that is a tab page acts on its tab, then the widget kinds. Setters return false, and
 * readers nullopt, when the name is not found or the type has no such property. Line edits and
 * combo boxes are shown and named through their buddy labels.
 */
#include "core/KontrolBul.h"

#include "ui/Grid.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace kontrol {

namespace {

// The tab control whose page this widget is, with the page's index.
QTabWidget* sekmesi(QWidget* w, int* index)
{
    // A QTabWidget keeps its pages in an internal QStackedWidget, so a page reaches the tab widget
    // in two parent steps; a page of a plain stacked widget gives null.
    auto* stack = w ? qobject_cast<QStackedWidget*>(w->parentWidget()) : nullptr;
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return nullptr;
    // indexOf confirms that w is really a page and not some other child of the stack.
    const int i = tabs->indexOf(w);
    if (i < 0)
        return nullptr;
    *index = i;
    return tabs;
}

// The labels that name this box (buddies), searched in the whole window.
QList<QLabel*> etiketleri(const QObject* kok, QWidget* w)
{
    QList<QLabel*> out;
    const QObject* top = kok;
    // The search covers the whole top-level window of kok; when kok is not a widget, only kok's
    // descendants are searched, and there may be several labels.
    if (auto* kw = qobject_cast<const QWidget*>(kok))
        top = kw->window();
    for (QLabel* l : top->findChildren<QLabel*>()) {
        if (l->buddy() == w)
            out << l;
    }
    return out;
}

bool kutuMu(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
}

} // namespace

QObject* Bul(const QObject* kok, const QString& ad)
{
    // An empty name is refused here, because findChild with an empty name would match any object.
    if (!kok || ad.isEmpty())
        return nullptr;
    if (kok->objectName() == ad)
        return const_cast<QObject*>(kok);
    // The search is recursive; with duplicate names the first match found by findChild wins.
    return kok->findChild<QObject*>(ad);
}

bool Gorunur(const QObject* kok, const QString& ad, bool gorunur)
{
    QObject* o = Bul(kok, ad);
    if (!o)
        return false;
    // QAction and GridColumn are tested before QWidget.
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setVisible(gorunur);
        return true;
    }
    if (auto* c = qobject_cast<liste::GridColumn*>(o)) {
        c->setVisible(gorunur);
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(o)) {
        int i = -1;
        // A tab page hides its tab in the tab bar, not just the page widget.
        if (QTabWidget* tabs = sekmesi(w, &i)) {
            tabs->setTabVisible(i, gorunur);
            return true;
        }
        w->setVisible(gorunur);
        // A box is hidden together with the labels that name it, so no stray caption remains.
        if (kutuMu(w)) {
            for (QLabel* l : etiketleri(kok, w))
                l->setVisible(gorunur);
        }
        return true;
    }
    return false;
}

std::optional<bool> GorunurMu(const QObject* kok, const QString& ad)
{
    QObject* o = Bul(kok, ad);
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isVisible();
    if (auto* c = qobject_cast<liste::GridColumn*>(o))
        return c->isVisible();
    if (auto* w = qobject_cast<QWidget*>(o)) {
        int i = -1;
        if (QTabWidget* tabs = sekmesi(w, &i))
            return tabs->isTabVisible(i);
        // isHidden, not isVisible, so a widget in a window not yet shown counts as visible unless
        // it was hidden explicitly.
        return !w->isHidden();
    }
    return std::nullopt;
}

bool Etkin(const QObject* kok, const QString& ad, bool etkin)
{
    QObject* o = Bul(kok, ad);
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setEnabled(etkin);
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(o)) {
        int i = -1;
        if (QTabWidget* tabs = sekmesi(w, &i))
            tabs->setTabEnabled(i, etkin);
        else
            w->setEnabled(etkin);
        return true;
    }
    return false;
}

std::optional<bool> EtkinMi(const QObject* kok, const QString& ad)
{
    QObject* o = Bul(kok, ad);
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->isEnabled();
    return std::nullopt;
}

bool Baslik(const QObject* kok, const QString& ad, const QString& baslik)
{
    QObject* o = Bul(kok, ad);
    if (!o)
        return false;
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(baslik);
        return true;
    }
    if (auto* c = qobject_cast<liste::GridColumn*>(o)) {
        c->setCaption(baslik);
        return true;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return false;
    int i = -1;
    if (QTabWidget* tabs = sekmesi(w, &i)) {
        tabs->setTabText(i, baslik);
        return true;
    }
    // The caption goes by widget kind: button text, label text or group box title.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(baslik);
        return true;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(baslik);
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(baslik);
        return true;
    }
    if (kutuMu(w)) {
        const QList<QLabel*> labels = etiketleri(kok, w);
        for (QLabel* l : labels)
            l->setText(baslik);
        // A line edit with no label shows the caption as its placeholder.
        if (labels.isEmpty()) {
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setPlaceholderText(baslik);
        }
        return true;
    }
    return false;
}

std::optional<QString> BaslikOku(const QObject* kok, const QString& ad)
{
    QObject* o = Bul(kok, ad);
    if (auto* a = qobject_cast<QAction*>(o))
        return a->text();
    if (auto* c = qobject_cast<liste::GridColumn*>(o))
        return c->caption();
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return std::nullopt;
    int i = -1;
    if (QTabWidget* tabs = sekmesi(w, &i))
        return tabs->tabText(i);
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (kutuMu(w)) {
        const QList<QLabel*> labels = etiketleri(kok, w);
        // With several labels, the first one's text is returned.
        if (!labels.isEmpty())
            return labels.first()->text();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->placeholderText();
    }
    return std::nullopt;
}

bool AlternatifBaslik(const QObject* kok, const QString& ad, const QString& baslik)
{
    auto* c = Bul<liste::GridColumn>(kok, ad);
    if (!c)
        return false;
    c->setHeaderHint(baslik);
    return true;
}

std::optional<QString> AlternatifBaslikOku(const QObject* kok, const QString& ad)
{
    if (auto* c = Bul<liste::GridColumn>(kok, ad))
        return c->headerHint();
    return std::nullopt;
}

bool Genislik(const QObject* kok, const QString& ad, int genislik)
{
    QObject* o = Bul(kok, ad);
    if (auto* c = qobject_cast<liste::GridColumn*>(o)) {
        c->setWidth(genislik);
        return true;
    }
    if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setFixedWidth(genislik);
        return true;
    }
    return false;
}

std::optional<int> GenislikOku(const QObject* kok, const QString& ad)
{
    QObject* o = Bul(kok, ad);
    if (auto* c = qobject_cast<liste::GridColumn*>(o))
        return c->width();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->minimumWidth() == w->maximumWidth() ? w->minimumWidth() : w->width();
    return std::nullopt;
}

bool Sira(const QObject* kok, const QString& ad, int sira)
{
    QObject* o = Bul(kok, ad);
    if (auto* c = qobject_cast<liste::GridColumn*>(o)) {
        c->view()->moveColumn(c, sira);
        return true;
    }
    auto* w = qobject_cast<QWidget*>(o);
    // Only a widget placed directly in its parent's top box layout can move; a widget in a nested
    // layout or a grid or form layout returns false.
    auto* box = w && w->parentWidget() ? qobject_cast<QBoxLayout*>(w->parentWidget()->layout()) : nullptr;
    if (!box || box->indexOf(w) < 0)
        return false;
    box->removeWidget(w);
    // After the removal, count is one less. The index is clamped to 0..count, so in a row of 4 a
    // sira of 99 puts the widget at 3 (the end) and -1 puts it at 0.
    box->insertWidget(qBound(0, sira, box->count()), w);
    return true;
}

bool Alan(const QObject* kok, const QString& ad, const QString& alan)
{
    auto* c = Bul<liste::GridColumn>(kok, ad);
    if (!c)
        return false;
    c->setField(alan);
    return true;
}

bool Bicim(const QObject* kok, const QString& ad, const QString& bicim)
{
    auto* c = Bul<liste::GridColumn>(kok, ad);
    if (!c)
        return false;
    c->setFormat(bicim);
    return true;
}

bool Hizalama(const QObject* kok, const QString& ad, Qt::Alignment hizalama)
{
    auto* c = Bul<liste::GridColumn>(kok, ad);
    if (!c)
        return false;
    c->setAlignment(hizalama);
    return true;
}

bool Calistir(const QObject* kok, const QString& ad)
{
    auto* a = Bul<QAction>(kok, ad);
    if (!a)
        return false;
    a->trigger();
    return true;
}

bool Zamanlayici(const QObject* kok, const QString& ad, bool calissin, int aralikMs)
{
    auto* t = Bul<QTimer>(kok, ad);
    if (!t)
        return false;
    // A negative interval keeps the current one; start() restarts a timer that is already running.
    if (aralikMs >= 0)
        t->setInterval(aralikMs);
    if (calissin)
        t->start();
    else
        t->stop();
    return true;
}

} // namespace kontrol
