/*
 * Builds scripted answers for the municipality and exercise picker windows: each function returns
 * a callable that finds the picker's controls by object name, sets a choice and presses a button.
 * The callables are handed to ScriptedDialogs::answerModal, which runs them on the modal window
 * once it is shown.
 */
#include "support/PickerScript.h"

#include "platform/widgets/UpDown.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace testing {

std::function<int(QWidget&)> chooseMunicipality(const QString& name)
{
    return [name](QWidget& picker) {
        auto* list = picker.findChild<QTreeWidget*>(QStringLiteral("lstvwMunicipios"));
        // Only the first exact match is selected; with no match the list keeps whatever item it
        // already had current.
        const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        return 0;
    };
}

std::function<int(QWidget&)> chooseExercise(int year)
{
    return [year](QWidget& picker) {
        auto* upDown = picker.findChild<platform::UpDown*>(QStringLiteral("UpDown1"));
        // Each key press moves the value one step toward the year; the guard stops after 100
        // presses so a year outside the control's range cannot loop forever.
        for (int guard = 0; upDown->value() != year && guard < 100; ++guard)
            QTest::keyClick(upDown, upDown->value() > year ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("sscmdOk")), Qt::LeftButton);
        return 0;
    };
}

std::function<int(QWidget&)> cancelPicker()
{
    return [](QWidget& picker) {
        QTest::mouseClick(picker.findChild<QPushButton*>(QStringLiteral("sscmdCancelar")), Qt::LeftButton);
        return 0;
    };
}

}  // namespace testing
