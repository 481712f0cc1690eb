#pragma once

#include "platform/base/TextCatalogue.h"
#include "ui/controls/CEditEx.h"

/// A point name that must name a stored point. For an unknown one the question `unknown` under `title`
/// offers to key the point in; declined, or not stored, the name there was comes back.
class KnownPointField : public CEditEx {
    Q_OBJECT

public:
    KnownPointField(TextId title, TextId unknown);

    /// The name the field shows when it is not being edited.
    void setName(const QString& name);

protected:
    bool acceptText() override;

private:
    TextId m_title;
    TextId m_unknown;
    QString m_name;
};
