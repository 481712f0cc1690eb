#pragma once

#include "platform/base/TextCatalogue.h"

#include <QString>

/// A text parameter: callers pass either a catalogue entry (`Text::Name`) or a finished string.
class Caption {
public:
    Caption() = default;
    Caption(TextId id) : m_text(CLoadStr(id)) {}
    Caption(QString text) : m_text(std::move(text)) {}

    [[nodiscard]] const QString& text() const { return m_text; }
    [[nodiscard]] bool isEmpty() const { return m_text.isEmpty(); }

private:
    QString m_text;
};
