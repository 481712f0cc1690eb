#include "instrument/models/TsModelTable.h"

#include "instrument/models/texts.h"

#include <algorithm>

namespace {

struct DistoModel {
    ModelCode code;
    const char* name;
};

constexpr DistoModel DistoModelTable[] = {{TsModel::Disto3D, "3D Disto"}, {TsModel::DistoS910, "S910"}};

struct Make {
    ModelCode code;
    TextId name;
};

constexpr Make kMakes[] = {
    {0x00000000, Text::MakeDemo},    {0x00010000, Text::MakeLeica},     {0x00020000, Text::MakeVarnet},
    {0x00040000, Text::MakePellam},  {0x00080000, Text::MakeArdent},    {0x00100000, Text::MakeNorvik},
    {0x00200000, Text::MakeCorvane}, {0x00400000, Text::MakeCt},        {0x00800000, Text::MakeElta},
    {0x01000000, Text::MakeLaser},   {0x02000000, Text::MakeMarlow},    {0x04000000, Text::MakeZarn},
    {0x08000000, Text::MakeOstrel},  {0x10000000, Text::MakeHollin},    {0x20000000, Text::MakeDisto},
    {0x40000000, Text::MakeCrelby},  {0x80000000, Text::MakeTavrin},    {0x80010000, Text::MakeLgp},
    {0x80020000, Text::MakeGorsley}, {0x80040000, Text::MakeGeoFennel}, {0x80080000, Text::MakeWrenfold},
};

} // namespace

const ModelEntry* TsModelTable::find(ModelCode code)
{
    const auto models = builtInModels();
    const auto found = std::ranges::find(models, code, &ModelEntry::code);
    return found == models.end() ? nullptr : &*found;
}

QString TsModelTable::modelName(ModelCode code)
{
    if (const ModelEntry* entry = find(code))
        return QString::fromLatin1(entry->name);
    const auto* disto = std::ranges::find(DistoModelTable, code, &DistoModel::code);
    return disto == std::end(DistoModelTable) ? QString() : QString::fromLatin1(disto->name);
}

QString TsModelTable::makeName(ModelCode make)
{
    const auto* found = std::ranges::find(kMakes, make, &Make::code);
    return found == std::end(kMakes) ? QString() : CLoadStr(found->name);
}

std::vector<ModelCode> TsModelTable::modelsOf(ModelCode make)
{
    std::vector<ModelCode> codes;
    for (const ModelEntry& entry : builtInModels())
        codes.push_back(entry.code);
    for (const DistoModel& disto : DistoModelTable)
        codes.push_back(disto.code);
    std::erase_if(codes,
                  [make](ModelCode code) { return makeOf(code) != makeOf(make) || code == TsModel::None; });
    std::ranges::sort(codes);
    return codes;
}

TargetFamily TsModelTable::targetFamily(ModelCode code)
{
    using namespace TsModel;
    switch (code) {
    case TpsRobot:
    case FlexLine:
    case IconRobot50:
    case IconBuilder:
    case Nova:
    case IconRobot60:
    case IconBuilder60: return TargetFamily::GeoCom;
    case Brisko80:
    case Brisko90: return TargetFamily::BriskoRobot;
    case Brisko20: return TargetFamily::Brisko;
    case Flinta20: return TargetFamily::Flinta;
    case Tps1100: return TargetFamily::Tps1100;
    case TpsGsi: return TargetFamily::Gsi;
    case PellamPR1:
    case PellamPR2:
    case PellamP50: return TargetFamily::Pellam;
    default: return TargetFamily::Generic;
    }
}

SearchMode TsModelTable::defaultSearchMode(ModelCode code)
{
    using namespace TsModel;
    if (isGeoComRobot(code))
        return SearchMode::PowerRight;
    if (code == VarnetVR1)
        return SearchMode::RadioPolled;
    if (isModelOneOf(code, PellamPR1, PellamPR2))
        return SearchMode::Remote;
    return isModelOneOf(code, TpsGsi, VarnetVR2) ? SearchMode::Window : SearchMode::None;
}
