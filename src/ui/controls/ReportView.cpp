/*
 * Displays a report as scrollable, unselectable text and moves to its end whenever it is set or
 * shown.
 */
#include "ui/controls/ReportView.h"

#include "ui/theme/Theme.h"

#include <QScrollBar>

ReportView::ReportView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFont(Theme::font(Theme::FontRole::Fixed));
    setLineWrapMode(NoWrap);
    // Must follow setReadOnly, which sets these flags itself.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::TabFocus);
    setTabChangesFocus(true);
}

void ReportView::setReport(const QString& text)
{
    setPlainText(text);
    scrollToEnd();
}

void ReportView::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    // The scroll range can change with the layout on showing, so an earlier scroll may fall short.
    scrollToEnd();
}

void ReportView::scrollToEnd()
{
    verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
}
