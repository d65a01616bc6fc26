// The lower layers of the program know nothing of the layers above them:
// the platform layer serves everything, the frame serves the subsystems,
// and only the program's start names every form.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString sourceFolder()
{
    return QStringLiteral(ZUVO_SOURCE_DIR "/src");
}

/// "file:line: include" for every include of a file below folder whose
/// path starts with one of the given folders.
QStringList includesOf(const QString& folder, const QStringList& above)
{
    const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[\"<]([^\">]+)[\">]"));
    QStringList found;
    QDirIterator it(QDir(sourceFolder()).filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << path + QStringLiteral(": cannot be read");
            continue;
        }
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            const QRegularExpressionMatch m = include.match(QString::fromUtf8(file.readLine()));
            if (!m.hasMatch())
                continue;
            for (const QString& layer : above) {
                if (m.captured(1).startsWith(layer + QLatin1Char('/')))
                    found << QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(m.captured(1));
            }
        }
    }
    return found;
}

}  // namespace

class TestLayering : public QObject {
    Q_OBJECT

private slots:
    void lowerLayersIncludeNothingAbove_data();
    void lowerLayersIncludeNothingAbove();
};

void TestLayering::lowerLayersIncludeNothingAbove_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("above");
    const QStringList subsystems{"questionnaire", "submission", "bodies", "printing", "app"};
    QTest::newRow("platform") << QStringLiteral("platform") << (QStringList{"frame"} + subsystems);
    QTest::newRow("frame") << QStringLiteral("frame") << subsystems;
}

void TestLayering::lowerLayersIncludeNothingAbove()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, above);
    QVERIFY2(QDir(QDir(sourceFolder()).filePath(folder)).exists(), qPrintable(sourceFolder()));
    const QStringList found = includesOf(folder, above);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(TestLayering)
#include "tst_layering.moc"
