#pragma once

#include "ui/controls/CEditEx.h"

#include <QPointer>
#include <QStringList>

class QListWidget;

/// A field for a feature code that completes what is typed from a list, which drops down over the page.
/// The completed part is selected, so that typing goes on over it and Backspace removes it.
class CodeField : public CEditEx {
    Q_OBJECT

public:
    /// The list is laid over `page`, which owns it.
    explicit CodeField(QWidget& page);

    void setCodes(const QStringList& codes);
    /// Lets Up and Down walk the open list. Returns whether the key did that.
    bool moveInList(const QKeyEvent& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void complete();
    void showList();
    void takeCurrentEntry();

    QPointer<QListWidget> m_list;
};
