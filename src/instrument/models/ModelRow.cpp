/*
 * Turns a constant table row into a copy that can change while an instrument is in use. The
 * constructor copies commands and modes out of the row; later calls store, enable or disable them
 * in place, and the table stays as it was. Reading a mode accepts any index, while editing one
 * uses checked access and throws std::out_of_range beyond index 14.
 */
#include "instrument/models/ModelRow.h"

#include <algorithm>

namespace {

// The length is passed because a text can contain zero bytes, where a plain C string would end.
TsCommand toCommand(const CommandEntry& entry)
{
    return {QByteArray(entry.text.data(), std::ssize(entry.text)), entry.availability};
}

} // namespace

ModelRow::ModelRow(const ModelEntry& entry) : m_entry(entry)
{
    // One row of the table carries the code that means "no model"; it must not offer anything.
    if (entry.code == TsModel::None)
        return;
    // Changes come second, so a model's entry replaces its family's whole command, text included.
    for (const auto& list : {entry.commands, entry.changes}) {
        for (const SlotEntry& item : list)
            (*this)[item.slot] = toCommand(item.command);
    }
    // Modes beyond the end of the list stay empty and absent. The list must not exceed 15 entries,
    // as transform does not check the target's size.
    std::ranges::transform(entry.edmModes, m_edmModes.begin(), [](const EdmEntry& mode) {
        return EdmModeEntry{QString::fromLatin1(mode.name), QString::fromLatin1(mode.shortName),
                            toCommand(mode.command), mode.reflectorless};
    });
}

bool ModelRow::hasAny(std::initializer_list<Slot> any) const
{
    return std::ranges::any_of(any, [this](Slot slot) { return (*this)[slot].isPresent(); });
}

void ModelRow::disable(std::initializer_list<Slot> missing)
{
    for (const Slot slot : missing)
        (*this)[slot].disable();
}

void ModelRow::disableGuideLight()
{
    disable({Slot::GuideLightOff, Slot::GuideLightLow, Slot::GuideLightMedium, Slot::GuideLightHigh});
}

const EdmModeEntry& ModelRow::edmMode(int index) const
{
    // Static, so that the returned reference stays valid after the call.
    static const EdmModeEntry none;
    return isEdmIndex(index) ? m_edmModes[index] : none;
}

void ModelRow::enableEdmModes(int first, int last)
{
    for (int index = first; index <= last; ++index)
        editEdmMode(index).command.enable();
}

void ModelRow::disableEdmModes(int first, int last)
{
    for (int index = first; index <= last; ++index)
        editEdmMode(index).command.disable();
}

void ModelRow::storeEdmCommands(std::initializer_list<QByteArray> commands)
{
    int index = 0;
    for (const QByteArray& command : commands)
        editEdmMode(index++).command.store(command);
}

QString ModelRow::edmModeName(int index) const
{
    const EdmModeEntry& mode = edmMode(index);
    return mode.command.isPresent() ? mode.name : QString();
}

bool ModelRow::isTapeMode(int index) const
{
    // Only the name is tested, so a mode that is not offered can still count as a tape mode.
    const QString& name = edmMode(index).name;
    return name.contains(u"tape", Qt::CaseInsensitive) || name.contains(u"foil", Qt::CaseInsensitive);
}
