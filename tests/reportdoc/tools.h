#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <string>

#include <gtest/gtest.h>

// Runs a command-line tool to completion and returns its standard output as UTF-8 text.
inline QString runTool(const QString& program, const QStringList& arguments, int timeoutMs = 60000) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        p.kill();
        p.waitForFinished();
        return {};
    }
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The value of a "Key:   value" line of pdfinfo's output, as UTF-8.
inline std::string pdfInfoField(const QString& info, const char* key) {
    const QString prefix = QString::fromLatin1(key) + QLatin1Char(':');
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().toStdString();
    }
    return {};
}
