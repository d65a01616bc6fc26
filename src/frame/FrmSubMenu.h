#pragma once

#include "frame/Form.h"

#include <QList>

class QLabel;

namespace frame {

/// A sub-menu form: a page of links, each a label with a one-line
/// description under it. A link does what a click on its tree node does.
class FrmSubMenu final : public Form {
    Q_OBJECT

public:
    struct Link {
        QString labelName;    // design name of the link label
        QString caption;
        QString nodeKey;
        QString description;
    };

    FrmSubMenu(const QString& formName, const QList<Link>& links, QWidget* parent = nullptr);

    /// The links of each sub-menu form, by form name.
    static QList<Link> linksOf(const QString& formName);
    static QStringList formNames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void link_Click(const QString& nodeKey);

    QList<Link> m_links;
    QList<QLabel*> m_linkLabels;
};

}  // namespace frame
