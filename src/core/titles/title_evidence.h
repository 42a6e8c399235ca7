#pragma once

#include "core/titles/title.h"

#include <QString>
#include <QStringView>

namespace tarnex {

// What tells a config of one title from one of the other. Both titles' servers
// run on one engine and their games share most of their variables, so a
// variable says which title a file is for only when one title's game alone
// knows it: the limits of a game type that only one title plays, a weapon
// that only one title has, voice talk. That one title's window holds a
// variable and the other's does not says nothing (both servers know the pings
// and downloads; the second title's window holds them, the first's does not).
// A map says so when it is a stock map of one title and not of the other.

// Whether a map ships with the title's game, its name compared without
// regard to case: the maps of the title's window, and those that the game's
// updates added without a check box.
bool isStockMap(const Title &title, QStringView map);

// The evidence in a file of the title it is for, gathered while it is read.
class TitleEvidence {
public:
    explicit TitleEvidence(const Title &title) : m_title(title) {}

    // A command of the file sets `variable`; `bindingIndex` is its place
    // among the title's bindings, or -1 for a variable no setting holds.
    void noteVariable(QStringView variable, qsizetype bindingIndex);
    // The rotation the server plays from the file.
    void noteRotation(QStringView rotation);
    // The file's header names the other title's web address.
    void noteOtherTitlesHeader(const QString &webAddress);

    // What to tell the admin: empty when nothing points to the other title;
    // else a sentence that names the evidence ("This looks like a
    // first-title config: it sets scr_bel_timelimit, which only the first
    // title's game knows."), and any evidence of this title beside it.
    QString otherTitleNote() const;
    // Whether every piece of evidence points to the other title: the file
    // may then be opened in the other title's window.
    bool pointsOnlyToOtherTitle() const { return !m_other.isEmpty() && m_own.isEmpty(); }

private:
    void note(int titleId, const QString &evidence);

    const Title &m_title;
    QString m_own;   // the first evidence of this title
    QString m_other; // the first evidence of the other title
};

} // namespace tarnex
