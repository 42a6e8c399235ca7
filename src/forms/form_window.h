#pragma once

#include "forms/form_layout.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;

namespace tarnex {

// A window whose controls come from a layout table: one widget per row,
// found by its control name.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(const WindowLayout &layout, QWidget *parent = nullptr);

    QWidget *control(const QString &name) const { return m_controls.value(name); }
    template <typename T> T *control(const QString &name) const
    {
        return qobject_cast<T *>(m_controls.value(name));
    }
    const QHash<QString, QWidget *> &controls() const { return m_controls; }

    // The label that names a box: in the box's container, on the box's line
    // (its middle within the box's height) and ending left of the box, the
    // nearest such label; null when none stands there.
    QLabel *captionLabelOf(const QString &control) const;
    // The text of the label that names a box, or `fallback` when no label
    // stands there.
    QString captionOf(const QString &control, const QString &fallback) const;

    // Places the window centred on its screen.
    void centreOnScreen();

    // The scroll area that holds the controls when the window is larger than
    // its screen's available area; null while the window fits.
    QScrollArea *scrollArea() const { return m_scrollArea; }

    // Tests stand in for the screen: the function gets the window and
    // returns the available area of its screen.
    using AvailableArea = std::function<QRect(const QWidget &window)>;
    static void setAvailableAreaForTests(AvailableArea area);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *create(const ControlRow &row, const WindowLayout &layout);
    void applyTabOrder(const WindowLayout &layout);
    QRect availableArea() const;
    // At first show: a window larger than the available area shows its
    // controls in a scroll area and shrinks to fit; one that fits stays as it
    // is.
    void fitIntoAvailableArea();

    QHash<QString, QWidget *> m_controls;
    QScrollArea *m_scrollArea = nullptr;
    const WindowLayout &m_layout;
    bool m_shownOnce = false;
};

} // namespace tarnex
