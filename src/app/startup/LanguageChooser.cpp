#include "app/startup/LanguageChooser.h"

#include "app/menu/texts.h"
#include "app/settings/texts.h"
#include "app/startup/icons.h"
#include "app/startup/texts.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "services/Product.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/files/CFileBrowse.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/texts.h"

#include <optional>

namespace {

struct LanguageRow {
    const char16_t* name; ///< in its own words, readable before any library is loaded
    int id;
    const char16_t* library; ///< empty for English, null for the entry that asks for a file
};

constexpr int kPickFile = 18;

// In the order shown.
constexpr LanguageRow kLanguages[] = {
    {u"English (Default)", 0, u""},
    {u"Chinese Simplified ", 1, u"ResCHS.dll"},
    {u"Chinese Traditional", 2, u"ResCHT.dll"},
    {u"Czech", 3, u"ResCKY.dll"},
    {u"Dutch", 19, u"ResNLD.dll"},
    {u"French", 7, u"ResFRA.dll"},
    {u"German", 4, u"ResDEU.dll"},
    {u"Greek", 5, u"ResELL.dll"},
    {u"Hungarian", 8, u"ResHUN.dll"},
    {u"Italian", 9, u"ResITA.dll"},
    {u"Japanese", 10, u"ResJPN.dll"},
    {u"Korean", 11, u"ResKOR.dll"},
    {u"Polish", 12, u"ResPLK.dll"},
    {u"Portuguese", 13, u"ResPTB.dll"},
    {u"Russian", 14, u"ResRUS.dll"},
    {u"Slovak", 15, u"ResSKY.dll"},
    {u"Spanish", 6, u"ResESM.dll"},
    {u"Swedish", 16, u"ResSVE.dll"},
    {u"Turkish", 17, u"ResTRK.dll"},
    {u"Select a Language Resource File", kPickFile, nullptr},
};

std::optional<QString> pickLibraryFile()
{
    return CFileBrowse::openFile(Text::LanguageFileTitle, u"res*.dll"_s, Paths::programFolder());
}

} // namespace

std::optional<QString> LanguageChooser::libraryOf(int id)
{
    for (const LanguageRow& row : kLanguages)
        if (row.id == id && row.library)
            return QString::fromUtf16(row.library);
    return std::nullopt;
}

bool LanguageChooser::SelectLanguage()
{
    CMenu1Dlg chooser(Text::LanguageTitle);
    chooser.SetButtonLayout(ButtonLayout::CancelOnly);
    chooser.SetCancelButton(Text::CancelChoice);
    for (const LanguageRow& row : kLanguages)
        chooser.AddItem(QString::fromUtf16(row.name), row.id,
                        row.id == kPickFile ? Icon::LanguageFile : Icon::Language);
    // F1, the chooser's OK, leaves it without a choice: the language and the first-start question stay as
    // they were, but the program goes on. Only Cancel turns the choice down.
    const DialogResult result = chooser.ShowMenu();
    if (result != DialogResult::Other)
        return result != DialogResult::Cancel;

    ProgramSettings& settings = ProgramSettings::instance();
    const int chosen = chooser.GetSelectedId();
    std::optional<QString> library = chosen == kPickFile ? pickLibraryFile() : libraryOf(chosen);
    settings.firstLoadLanguage = false;
    if (library && *library != settings.language) {
        settings.language = *library;
        CPrompt(GetProductName())
            .ShowInfo(CLoadStr(Text::SettingsRestartNotice).arg(CLoadStr(Text::MenuLanguage)));
    }
    return true;
}
