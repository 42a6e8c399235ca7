#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QAction;

namespace tarnex {

class ConfigWindow;

// Shows, as the admin types, what the server will misread: a warning marker
// inside each box whose value has a finding (its tooltip says what will
// happen and how to fix it), and a warning icon beside the caption of each
// tab whose page holds such a box. Nothing is blocked: SAVE writes the values
// as typed.
class FindingMarkers : public QObject {
    Q_OBJECT
public:
    explicit FindingMarkers(ConfigWindow &window);

    // The marker of a box (hidden while its value has no finding); null for
    // a control that the rules do not look at.
    QAction *markerOf(const QString &control) const { return m_markers.value(control); }

    // Looks at every value again and shows or hides the markers.
    void refresh();

private:
    void markTabs(const QHash<QString, QString> &messages);

    ConfigWindow &m_window;
    QHash<QString, QAction *> m_markers; // by control name
};

} // namespace tarnex
