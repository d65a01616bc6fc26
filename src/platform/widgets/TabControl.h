#pragma once

#include <QList>
#include <QPointer>
#include <QTabWidget>

class QKeyEvent;
class QShortcut;

#include <functional>
#include <map>

namespace platform {

class TabStrip;

/// Tabbed dialog of a form: pages captioned "Página &1", "Página &2",
/// ... (Alt and the digit show the page). Tabs too many for one row take
/// several rows (TabStrip). On each page switch click() fires
/// with the page shown before; then, while page ordering is on, the tab
/// control takes tab place 0, the shown page's fields places 1, 2, ... in
/// their registered order and the focus goes to the page's first field.
///
/// The page keys of the desktop tabbed dialog work from anywhere in the
/// form that holds the control, whatever box has the focus (a multi-line
/// one too) and inside the main window as well: Ctrl+Tab and Ctrl+PageDown
/// show the next page, Ctrl+Shift+Tab and Ctrl+PageUp the previous one,
/// going round from the last page to the first and back. The focus then
/// goes into the page shown as a click on its tab takes it.
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    /// Chooses where the focus goes after a page switch; `fields` are the page's fields in order.
    using FocusHook = std::function<void(int page, const QList<QWidget*>& fields)>;

    explicit TabControl(QWidget* parent = nullptr);
    ~TabControl() override;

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
    /// The box of a page the keyboard reaches first: its first registered
    /// field open to Tab, else the first one Tab reaches in the page; null
    /// when the page has none open.
    QWidget* firstKeyboardField(int page) const;

    /// +1 for the keys of the next page, -1 for those of the previous one,
    /// 0 for any other key.
    static int pageKeyStep(const QKeyEvent& event);
    /// Shows the next (step +1) or previous (-1) enabled page, round from
    /// the last to the first, as a click on its tab does: the tab strip
    /// takes the focus, the page is shown, and the focus goes into it.
    /// False when there is no other page to show.
    bool turnPage(int step);

signals:
    /// The shown page changed; previousTab is the page shown before.
    void click(int previousTab);

protected:
    /// Keeps the mouse wheel from switching pages: scrolling over the tabs
    /// never moves the clerk to another page.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Gives the tab strip the control's width before the pages are laid out.
    void resizeEvent(QResizeEvent* event) override;
    /// The page keys reaching the control itself (the focus in its strip).
    void keyPressEvent(QKeyEvent* event) override;
    /// Listens for the page keys in the whole of the form that shows it.
    void showEvent(QShowEvent* event) override;

private:
    void pageChanged(int page);
    /// The page keys, taken before any box or the main window's area sees them.
    void listenToPageKeys();
    /// A page key pressed: the tab control the focus is in turns its page.
    void pageKeyPressed(int step);

    TabStrip* m_strip = nullptr;
    std::map<int, QList<QPointer<QWidget>>> m_fields;
    FocusHook m_focusHook;
    QPointer<QWidget> m_keysForm;
    QList<QPointer<QShortcut>> m_pageKeys;
    bool m_orderEnabled = true;
    int m_previous = -1;
};

}  // namespace platform
