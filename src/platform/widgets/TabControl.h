#pragma once

#include <QList>
#include <QPointer>
#include <QTabWidget>

#include <functional>
#include <map>

namespace platform {

class TabStrip;

/// The original's tabbed dialog: pages captioned "Página &1", "Página &2",
/// ... (Alt and the digit show the page). Tabs too many for one row take
/// several rows (TabStrip). On each page switch click() fires
/// with the page shown before; then, while page ordering is on, the tab
/// control takes tab place 0, the shown page's fields places 1, 2, ... in
/// their registered order and the focus goes to the page's first field.
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    /// Chooses where the focus goes after a page switch; `fields` are the page's fields in order.
    using FocusHook = std::function<void(int page, const QList<QWidget*>& fields)>;

    explicit TabControl(QWidget* parent = nullptr);

    /// Adds pages up to `count`, captioned "Página &" and the page number; returns nothing.
    void setPageCount(int count);
    /// Number of pages.
    int pageCount() const { return count(); }
    /// The page widget that holds the page's controls (pages count from 0).
    QWidget* page(int page) const { return widget(page); }
    /// Caption of a page.
    QString pageCaption(int page) const { return tabText(page); }
    /// Sets the caption of a page ("&" marks the access key).
    void setPageCaption(int page, const QString& caption) { setTabText(page, caption); }
    /// The page shown (0 for the first).
    int currentPage() const { return currentIndex(); }
    /// Shows a page (click fires when it changes).
    void setCurrentPage(int page) { setCurrentIndex(page); }
    /// Where a page's tab is drawn and takes clicks, in the tab strip.
    QRect tabRectOf(int page) const;
    /// Rows of tabs: 1 while they fit the control's width.
    int tabRowCount() const;

    /// The fields of a page in tab order.
    void setPageFields(int page, const QList<QWidget*>& fields);
    /// The registered fields of a page.
    QList<QWidget*> pageFields(int page) const;
    /// Turns the ordering on page switches on or off (on by default).
    void setPageOrderEnabled(bool enabled) { m_orderEnabled = enabled; }
    /// True when page switches order the fields.
    bool pageOrderEnabled() const { return m_orderEnabled; }
    /// Replaces the default focus choice (the first enabled, visible field).
    void setFocusHook(FocusHook hook) { m_focusHook = std::move(hook); }
    /// Gives the tab control place 0 and the page's fields places 1, 2, ...,
    /// then moves the focus as the hook (or the default) decides.
    void orderPage(int page);

    /// The default focus choice: the first enabled, visible field, or null.
    static QWidget* firstEnabledField(const QList<QWidget*>& fields);

signals:
    /// The shown page changed; previousTab is the page shown before.
    void click(int previousTab);

protected:
    /// Keeps the mouse wheel from switching pages, as in the original.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Gives the tab strip the control's width before the pages are laid out.
    void resizeEvent(QResizeEvent* event) override;

private:
    void pageChanged(int page);

    TabStrip* m_strip = nullptr;
    std::map<int, QList<QPointer<QWidget>>> m_fields;
    FocusHook m_focusHook;
    bool m_orderEnabled = true;
    int m_previous = -1;
};

}  // namespace platform
