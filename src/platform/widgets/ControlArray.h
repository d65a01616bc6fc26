#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <utility>

namespace platform {

/// Controls of one design name told apart by an index, so that one handler
/// serves them all. Each element is named "<name>_<index>" (txtFone_0); its
/// handlers receive the index first. Elements are owned by their Qt parent.
template <class T>
class ControlArray {
public:
    explicit ControlArray(QString name) : m_name(std::move(name)) {}

    /// Design name of the array.
    const QString& name() const { return m_name; }

    /// Puts a control at an index, names it after the array and returns it.
    T* add(int index, T* control)
    {
        control->setObjectName(elementName(m_name, index));
        m_elements[index] = control;
        return control;
    }

    /// Element at an index; null when there is none.
    T* operator[](int index) const { return at(index); }
    /// Element at an index; null when there is none.
    T* at(int index) const
    {
        const auto it = m_elements.find(index);
        return it == m_elements.end() ? nullptr : it->second.data();
    }
    /// True when an element exists at the index.
    bool exists(int index) const { return at(index) != nullptr; }
    /// Number of elements.
    int count() const { return int(m_elements.size()); }
    /// Lowest index (0 when empty).
    int lbound() const { return m_elements.empty() ? 0 : m_elements.begin()->first; }
    /// Highest index (-1 when empty).
    int ubound() const { return m_elements.empty() ? -1 : m_elements.rbegin()->first; }
    /// Indexes in ascending order.
    QList<int> indexes() const
    {
        QList<int> result;
        for (const auto& [index, control] : m_elements)
            result << index;
        return result;
    }
    /// Index of an element, -1 when the control is not in the array.
    int indexOf(const QObject* control) const
    {
        for (const auto& [index, element] : m_elements) {
            if (element == control)
                return index;
        }
        return -1;
    }

    /// Connects one handler to a signal of every element; the handler takes
    /// the element's index followed by the signal's arguments (references
    /// stay references, so a key handler may change the key).
    template <class Signal, class Handler>
    void connectAll(Signal signal, QObject* context, Handler handler)
    {
        for (const auto& [index, control] : m_elements) {
            QObject::connect(control.data(), signal, context,
                             [handler, i = index](auto&&... args) { handler(i, args...); });
        }
    }

    /// Object name of an element: the array's name, "_" and the index.
    static QString elementName(const QString& name, int index)
    {
        return name + QLatin1Char('_') + QString::number(index);
    }

private:
    QString m_name;
    std::map<int, QPointer<T>> m_elements;
};

}  // namespace platform
