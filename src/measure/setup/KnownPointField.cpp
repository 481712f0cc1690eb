#include "measure/setup/KnownPointField.h"

#include "services/PointStoreBase.h"
#include "ui/dialogs/CPrompt.h"

KnownPointField::KnownPointField(TextId title, TextId unknown)
    : CEditEx(EditKind::PointName), m_title(title), m_unknown(unknown)
{
}

void KnownPointField::setName(const QString& name)
{
    m_name = name;
    setText(name);
}

bool KnownPointField::acceptText()
{
    const QString name = text().trimmed();
    const PointStoreBase* points = PointStoreBase::find();
    if (name.isEmpty() || (points && points->GetPoint(name)))
        return true;
    Prompt::message(m_title, m_unknown);
    setText(m_name);
    setFocus();
    selectAll();
    return false;
}
