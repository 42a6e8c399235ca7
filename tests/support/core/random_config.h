#pragma once

#include "support/core/console_commands.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Random configs in the dedicated server's console syntax, the same ones for
// the same seed: for holding the reader to what a real server makes of a
// config.
namespace tarnex::testing {

class RandomConfig {
public:
    explicit RandomConfig(quint32 seed) : m_random(seed) {}

    // A config of 1 to 12 lines over the given variables, in every corner of
    // the syntax: set, seta, sets, setu and the bare form in any case, values
    // of several words quoted or not, commands that set nothing or only show
    // a value, ';' between commands, comments of both kinds with commands
    // and quotes inside, a double quote left open to the line end, accents,
    // line ends of every kind, and now and then no line end at the end. Lines
    // stay far under the server's command length and every block comment is
    // closed. Windows-1252 or UTF-8.
    QByteArray anyCommands(const QStringList &variables);

    // A config that gives each variable its value, in order, each setting in
    // a form the server reads as that value (set, seta, SET or the bare form,
    // the name in either case, the value quoted unless it may stand bare),
    // each followed by ';', a line end, a line comment or a block comment
    // over two lines. It starts with a comment line; its line ends are all
    // LF or all CR LF. Windows-1252 or UTF-8.
    QByteArray settingEach(const QList<ConsoleSetting> &settings);

    // Whether a value can stand without double quotes: read as one word that
    // starts no comment, the same in both code pages.
    static bool mayStandBare(const QString &value);

    quint32 bounded(quint32 n) { return m_random.bounded(n); }

private:
    int pick(int count) { return int(m_random.bounded(count)); }
    QString oneOf(const QStringList &choices) { return choices[pick(int(choices.size()))]; }
    QString lineEnd();
    QString blank();
    QString spelled(const QString &variable);
    QString accent();
    QString word(const QStringList &variables);
    QString quoted(const QStringList &variables);
    QString value(const QStringList &variables);
    QString setWord();
    QString command(const QStringList &variables);
    QString blockComment(const QStringList &variables);
    QString lineComment(const QStringList &variables);
    QString line(const QStringList &variables);
    QByteArray encoded(const QString &text);

    QRandomGenerator m_random;
};

} // namespace tarnex::testing
