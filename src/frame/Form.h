#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace frame {

/// A window of the program with the original run time's life cycle:
/// loaded on first touch (formLoad), activated when the user moves to it
/// (formActivate), and closed through its closing step (formUnload), which
/// always runs to its end and cannot be cancelled. Forms are created and
/// found through the FormManager by their design name (the object name).
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(const QString& formName, QWidget* parent = nullptr);
    ~Form() override;

    /// The form's design name, as passed to the error classifier.
    QString formName() const { return objectName(); }

    bool isLoaded() const { return m_loaded; }
    bool isUnloaded() const { return m_unloaded; }
    /// Runs the load step once.
    void ensureLoaded();
    /// Runs the activation step (the window manager calls it when the user
    /// moves to this form; forms call it themselves where needed).
    void activateForm();
    /// Runs the closing step once and destroys the form. Returns false when
    /// the form was already unloaded. The form is gone even when its closing
    /// step throws; the exception is then passed on.
    bool unloadForm();

    /// Caption strip shown at the top of questionnaire forms; writing it is
    /// the navigation's first touch of the form.
    void setModuloCaption(const QString& caption);
    QString moduloCaption() const;
    QLabel* moduloLabel() const { return m_lblModulo; }

    int helpContextId() const { return m_helpContextId; }
    void setHelpContextId(int topic) { m_helpContextId = topic; }

signals:
    void unloaded(const QString& formName);

protected:
    virtual void formLoad() {}
    virtual void formActivate() {}
    virtual void formUnload() {}
    /// Makes the caption-strip label (objectName "lblModulo"); forms place it.
    QLabel* createModuloLabel();

    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_lblModulo = nullptr;
    int m_helpContextId = 0;
    QString m_codigoTipoOrgao;
    QString m_sequenciaOrgao;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_unloaded = false;
};

}  // namespace frame
