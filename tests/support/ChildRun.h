#pragma once

#include <QProcessEnvironment>
#include <QSize>
#include <QString>

namespace testing {

/// What a test function run again in a child process reported.
struct ChildRun {
    bool passed = false;
    QString output;
};

/// Runs one test function of the running test executable again in a child
/// process, with the environment given (the parent's by default). A data
/// tag runs that row of the function only.
ChildRun runTestFunction(const QString& function,
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                         const QString& dataTag = {});

/// The same on a virtual X display (xvfb-run, xcb platform). A missing
/// xvfb-run fails the run: tools/install-deps.sh installs it.
/// A data tag runs that row of the function only.
ChildRun runTestFunctionOnX(const QString& function, const QString& dataTag = {});

/// Whether this process draws on a real (or virtual) X display rather than
/// off screen.
bool onXDisplay();

/// Off screen: runs the current test function (the current row of a
/// data-driven one) again on a virtual X display,
/// records a failure when it fails there, and returns true (the caller
/// returns). On an X display: false, the caller does the work itself.
bool ranOnXDisplay();

/// For a test program that runs wholly on a virtual X display: when this
/// process does not draw on one, it is replaced by the same program with
/// the same arguments run by xvfb-run on a screen of the size given (its
/// output and exit code are then the run's). Call it from main() before
/// the application is made. True when the process draws on an X display;
/// false when xvfb-run could not be started (said on the error output).
bool wholeRunOnX(char** argv, const QSize& screen);

}  // namespace testing
