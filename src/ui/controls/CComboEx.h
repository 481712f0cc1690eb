#pragma once

#include "ui/Caption.h"

#include <QComboBox>

/// A drop-down list whose entries carry a value, an integer or an enumerator, by which they are selected and
/// read. Make it editable with setEditable.
class CComboEx : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kNoSelection = -1;

    enum class Match { Exact, Nearest };

    explicit CComboEx(QWidget* parent = nullptr);

    template <class Value = int>
    void AddItem(const Caption& text, Value value = {})
    {
        addItem(text.text(), static_cast<qlonglong>(value));
    }

    /// Exact leaves the selection alone when no entry has the value; Nearest takes the first of equally near
    /// ones. The only entry of a list is always selected, and reported as chosen the first time.
    template <class Value>
    void SelectItemData(Value value, Match match = Match::Exact)
    {
        selectValue(static_cast<qlonglong>(value), match);
    }

    template <class Value>
    void SelectItemDataOrFirst(Value value)
    {
        setCurrentIndex(qMax(0, findData(static_cast<qlonglong>(value))));
    }

    /// The selected entry's value; kNoSelection when there is none.
    template <class Value = int>
    [[nodiscard]] Value GetSelItemData() const
    {
        return static_cast<Value>(currentIndex() < 0 ? kNoSelection : currentData().toLongLong());
    }

    [[nodiscard]] QString GetSelText() const;

    void setEditable(bool editable);

    [[nodiscard]] QSize minimumSizeHint() const override;
    void showPopup() override;

signals:
    /// The user chose an entry. Selecting from code does not emit it.
    void chosen();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void selectValue(qlonglong value, Match match);

    bool m_onlyEntryReported = false;
    bool m_pressed = false;
};
