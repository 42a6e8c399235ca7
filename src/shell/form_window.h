#pragma once

#include "form_layout.h"

#include <QHash>
#include <QWidget>

class QTabBar;

namespace tarnex {

// A tab control whose frames are its own children, placed relative to its
// top-left corner (the tab strip included), as the layouts give them.
// Choosing a tab shows that tab's frames and hides the others.
class TabControl : public QWidget {
    Q_OBJECT
public:
    TabControl(const TabSpec &spec, QWidget *parent);

    void addFrame(int tab, QWidget *frame);
    QTabBar *tabBar() const { return m_bar; }
    int currentTab() const;
    void setCurrentTab(int tab);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFramesOf(int tab);

    QTabBar *m_bar;
    QList<QPair<int, QWidget *>> m_frames;
    int m_stripHeight;
};

// A picture box: draws its picture unscaled from its top-left corner, clipped
// by the box, inside the box's border.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent);
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

// A window whose controls come from a layout table: one widget per row,
// found by its control name.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(const WindowSpec &spec, QWidget *parent = nullptr);

    QWidget *control(const QString &name) const { return m_controls.value(name); }
    template <typename T> T *control(const QString &name) const
    {
        return qobject_cast<T *>(m_controls.value(name));
    }
    const QHash<QString, QWidget *> &controls() const { return m_controls; }

    // Places the window centred on its screen.
    void centreOnScreen();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *create(const ControlRow &row, const WindowSpec &spec);
    void applyTabOrder(const WindowSpec &spec);

    QHash<QString, QWidget *> m_controls;
    const WindowSpec &m_spec;
    bool m_shownOnce = false;
};

// The font that a layout names, with a metric-compatible stand-in where the
// named face is missing.
QFont layoutFont(const FontSpec &spec);

// The windows' default font: the old sans serif at 8.25 points.
QFont defaultFormFont();

} // namespace tarnex
