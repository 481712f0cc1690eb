/*
 * Checks a typed point name against the point store and offers to key in an unknown one. m_name is
 * the fallback and changes only through setName, so the owner must call that after taking over an
 * accepted name.
 */
#include "measure/setup/KnownPointField.h"

#include "services/JournalBase.h"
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
    PointStoreBase* points = PointStoreBase::find();
    // An empty name passes, and the owner decides what it means.
    if (name.isEmpty() || (points && points->GetPoint(name)))
        return true;
    Pnt keyed{.name = name};
    if (points && Prompt::yesNo(m_title, CLoadStr(m_unknown).arg(name)) &&
        points->EditStorePoint(keyed, StoreFlag::Entered | StoreFlag::KeepNameAndCode)) {
        // The journal gets only points that were really stored.
        if (JournalBase* journal = JournalBase::find())
            journal->WriteStorePoint(keyed);
        setText(keyed.name);
        return true;
    }
    setText(m_name);
    setFocus();
    selectAll();
    return false;
}
