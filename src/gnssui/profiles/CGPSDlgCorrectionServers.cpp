/*
 * Runs one dialog in three modes: a grid of the servers of one type, and an option-tree editor for
 * a new or an existing server. SelectServer sets the type and enters list mode; SetMode fills the
 * grid or builds the editor and shows one in place of the other, and OnOK and OnCancel act by the
 * mode they find. The modes share m_chosen, which is a position in the whole server list and not
 * in the type's own rows, with -1 for none. An edit travels from the tree through ReadEditor's
 * checked copy into the list, and from there back to the grid.
 */
#include "gnssui/profiles/CGPSDlgCorrectionServers.h"

#include "gnssui/profiles/icons.h"
#include "gnssui/profiles/texts.h"
#include "platform/base/Strings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/texts.h"

namespace {

constexpr int kUserIdLength = 7;
constexpr int kStationIdLength = 3;
// Upper limit in CheckIntRtk both for the station id and for the last three characters of the user
// id.
constexpr int kLargestId = 255;

// None gives an empty caption, on which SelectServer leaves the dialog's title as it is.
Caption titleOf(CorrectionServerType type)
{
    switch (type) {
    case CorrectionServerType::NtripCaster: return Text::CasterListTitle;
    case CorrectionServerType::TcpServer: return Text::TcpServerListTitle;
    case CorrectionServerType::IntRtkServer: return Text::IntRtkListTitle;
    case CorrectionServerType::None: break;
    }
    return {};
}

QString masked(const QString& password)
{
    // Eight stars whatever the length, so the grid does not give the length away; an empty
    // password stays empty, which shows that none is set.
    return password.isEmpty() ? QString() : QString(8, u'*');
}

void saveSettings()
{
    if (CSettingsXML* settings = CSettingsXML::find())
        settings->Save();
}

} // namespace

CGPSDlgCorrectionServers::CGPSDlgCorrectionServers()
    : CZVDialog({}, "gps_correction_servers.htm"), m_list(G2CorrectionServerList::instance())
{
    m_grid = addContent<CGridCtrl>();
    m_tree = addContent<COptionTree>();
    ButtonRow* buttons = addContent<ButtonRow>();
    m_new = buttons->add(Text::Add, Icon::NewServer, [this] { onNew(); });
    m_edit = buttons->add(Text::Edit, Icon::EditServer, [this] {
        // BuildEditor reads the server at m_chosen, so edit mode must not be entered with -1.
        if (m_chosen >= 0)
            SetMode(Mode::Edit);
    });
    m_delete = buttons->add(Text::Delete, Icon::DeleteServer, [this] { onDelete(); });
    SetButtonLayout(ButtonLayout::OkCancel);
    connect(m_grid, &CGridCtrl::cellTapped, this, [this](int row, int) {
        // The row's data is the server's index among those of its type, as FillGrid numbers them,
        // and is turned into a list position here. In a list of NTRIP, TCP, NTRIP, index 1 of the
        // NTRIP servers is position 2.
        if (row >= 0)
            m_chosen = m_list.PositionOfType(m_grid->GetItemData(row).toInt(), m_type);
        EnableButtons();
    });
    // A row reached with the arrow keys is chosen as one tapped: Select takes the server it highlights.
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        // In edit mode m_chosen names the server that OnOK will replace, so a change of row behind
        // the editor must not move it.
        if (row < 0 || m_mode != Mode::List)
            return;
        m_chosen = m_list.PositionOfType(m_grid->GetItemData(row).toInt(), m_type);
        EnableButtons();
    });
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row, int) {
        if (row < 0)
            return;
        m_chosen = m_list.PositionOfType(m_grid->GetItemData(row).toInt(), m_type);
        OnOK();
    });
}

std::optional<G2CorrectionServer> CGPSDlgCorrectionServers::SelectServer(CorrectionServerType type)
{
    m_type = type;
    // Cleared before SetMode, or FillGrid would highlight the choice of an earlier call.
    m_chosen = -1;
    if (const Caption title = titleOf(type); !title.isEmpty())
        SetTitle(title);
    SetMode(Mode::List);
    // OnCancel sets m_chosen to -1 as well, so either test alone marks a cancelled dialog.
    if (!confirmed() || m_chosen < 0)
        return std::nullopt;
    return m_list.servers().at(m_chosen);
}

void CGPSDlgCorrectionServers::SetMode(Mode mode)
{
    // Set before the grid or editor is filled: BuildEditor picks its source by m_mode, and the row
    // handler of the constructor tests it.
    m_mode = mode;
    const bool list = mode == Mode::List;
    if (list) {
        FillGrid();
        SetOkButton(Text::SelectServer, Icon::Accept);
        SetCancelButton(Text::Close, Icon::Close);
    } else {
        BuildEditor();
        SetOkButton(Text::Ok, Icon::Accept);
        SetCancelButton(Text::CancelEdit, Icon::Close);
    }
    m_grid->setVisible(list);
    m_tree->setVisible(!list);
    for (CBtn* button : {m_new, m_edit, m_delete})
        button->setVisible(list);
    // Comes last because FillGrid may have dropped the choice the buttons depend on.
    EnableButtons();
}

void CGPSDlgCorrectionServers::FillGrid()
{
    QList<Caption> headings{Text::Description, Text::ServerAddress, Text::ServerPort};
    // The optional columns must follow the same order as the cells below. A TCP server has six
    // columns, with GGA after the port; the other types have five.
    if (m_type == CorrectionServerType::TcpServer)
        headings << u"GGA"_s;
    if (m_type == CorrectionServerType::IntRtkServer)
        headings << Text::ServerUserId << Text::ServerStationId;
    else
        headings << Text::ServerUser << Text::ServerPassword;
    m_grid->setColumns(headings);
    m_grid->DeleteNonFixedRows();
    int chosenRow = -1;
    for (int index = 0; index < m_list.CountOfType(m_type); ++index) {
        const G2CorrectionServer& server = *m_list.GetOfType(index, m_type);
        // Port 0 stands for no port and is shown as an empty cell; ReadEditor turns an empty field
        // back into 0.
        QStringList cells{server.description, server.address,
                          server.port ? QString::number(server.port) : QString()};
        if (m_type == CorrectionServerType::TcpServer)
            cells << CLoadStr(server.gga ? Text::GgaYes : Text::GgaNo);
        if (m_type == CorrectionServerType::IntRtkServer)
            cells << server.userId << server.stationId;
        else
            cells << server.username << masked(server.password);
        m_grid->InsertRow(cells, index);
        if (m_list.PositionOfType(index, m_type) == m_chosen)
            chosenRow = index;
    }
    if (chosenRow >= 0) {
        m_grid->setSelectedRow(chosenRow);
        m_grid->EnsureVisible(chosenRow);
    } else {
        // The chosen server is not among the rows of this type, so the choice is dropped rather
        // than left pointing at a server the user cannot see.
        m_chosen = -1;
    }
}

void CGPSDlgCorrectionServers::BuildEditor()
{
    COptionTree& tree = *m_tree;
    tree.DeleteAllItems();
    // The fields a type lacks stay null, and ReadEditor relies on that to know which ones to read.
    m_description = m_address = m_port = m_user = m_password = m_userId = m_stationId = nullptr;
    m_gga = nullptr;
    COptionTreeItem* group = tree.addCategory(Text::ServerGroup);
    const G2CorrectionServer& s = m_mode == Mode::New ? m_edited : m_list.servers().at(m_chosen);
    const auto text = [&](const Caption& label, const QString& value, int limit,
                          EditKind kind = EditKind::Plain) {
        auto* item = tree.InsertItem<COptionTreeItemEdit>(group, label, kind);
        item->field().setMaxLength(limit);
        item->setEditText(value);
        return item;
    };
    m_description = text(Text::Description, s.description, 199);
    m_address = text(Text::ServerAddress, s.address, 199);
    // Five digits still allow 99999, so ReadEditor checks the range as well.
    m_port = text(Text::ServerPort, s.port ? QString::number(s.port) : QString(), 5, EditKind::Digits);
    if (s.type == CorrectionServerType::TcpServer) {
        m_gga = tree.InsertItem<COptionTreeItemCheckBox>(group, u"GGA"_s);
        m_gga->setChecked(s.gga);
    }
    if (s.type == CorrectionServerType::IntRtkServer) {
        m_userId = text(Text::ServerUserId, s.userId, kUserIdLength);
        m_stationId = text(Text::ServerStationId, s.stationId, kStationIdLength);
    } else {
        m_user = text(Text::ServerUser, s.username, 99);
        m_password = text(Text::ServerPassword, s.password, 99);
        m_password->field().setEchoMode(QLineEdit::Password);
    }
    tree.ExpandAllItems();
}

Caption CGPSDlgCorrectionServers::CheckIntRtk(const G2CorrectionServer& server)
{
    if (server.userId.size() != kUserIdLength)
        return Text::UserIdLength;
    if (server.stationId.size() != kStationIdLength)
        return Text::StationIdLength;
    bool number = false;
    // Station "255" passes and "256" does not. The test for negative numbers catches "-12", which
    // has the right length and is a number.
    if (const int station = server.stationId.toInt(&number); !number || station > kLargestId || station < 0)
        return Text::StationIdRange;
    // Only the last three of the seven characters must form a number: "ABCD255" passes, "ABCD256"
    // and "ABCD12x" do not.
    if (const int tail = server.userId.right(3).toInt(&number); !number || tail > kLargestId || tail < 0)
        return Text::UserIdRange;
    return {};
}

std::optional<G2CorrectionServer> CGPSDlgCorrectionServers::ReadEditor()
{
    // Starting from a copy keeps what the editor does not show, such as the type, and leaves the
    // list untouched if a check fails.
    G2CorrectionServer server = m_mode == Mode::New ? m_edited : m_list.servers().at(m_chosen);
    server.description = m_description->GetEditText();
    server.address = m_address->GetEditText().trimmed();
    bool number = false;
    const QString port = m_port->GetEditText().trimmed();
    const qint64 value = port.isEmpty() ? 0 : port.toLongLong(&number);
    // For an empty port `number` is still false, hence the separate test for emptiness. "70000"
    // fits the field but exceeds 65535 and is refused.
    if (!port.isEmpty() && (!number || value < 0 || value > 0xFFFF)) {
        showMessage(Text::PortRange);
        return std::nullopt;
    }
    server.port = static_cast<quint16>(value);
    if (m_gga)
        server.gga = m_gga->isChecked();
    if (m_user)
        server.username = m_user->GetEditText();
    if (m_password)
        server.password = m_password->GetEditText();
    if (m_userId)
        server.userId = m_userId->GetEditText();
    if (m_stationId)
        server.stationId = m_stationId->GetEditText();
    // The values reach the list only once they can be used.
    if (server.type == CorrectionServerType::IntRtkServer) {
        if (const Caption problem = CheckIntRtk(server); !problem.isEmpty()) {
            showMessage(problem);
            return std::nullopt;
        }
    }
    return server;
}

void CGPSDlgCorrectionServers::EnableButtons()
{
    const bool chosen = m_chosen >= 0;
    // In the editor OK is enabled even without a choice, since a new server has no list position
    // yet.
    okButton().setEnabled(chosen || m_mode != Mode::List);
    m_edit->setEnabled(chosen);
    m_delete->setEnabled(chosen);
}

void CGPSDlgCorrectionServers::onNew()
{
    // Every other field returns to its default, so nothing of an earlier new server shows. The
    // list gets the server only on OK, so cancelling needs no undoing.
    m_edited = {.type = m_type};
    SetMode(Mode::New);
}

void CGPSDlgCorrectionServers::onDelete()
{
    if (m_chosen < 0 || !askYesNo(Text::DeleteServerQuestion))
        return;
    m_list.Remove(m_chosen);
    // After the removal the old position may belong to another server or to none.
    m_chosen = -1;
    SetMode(Mode::List);
}

void CGPSDlgCorrectionServers::OnOK()
{
    switch (m_mode) {
    case Mode::List:
        if (m_chosen < 0)
            return;
        saveSettings();
        return CZVDialog::OnOK();
    case Mode::Edit:
        // When ReadEditor returns nothing, the mode does not change and the user's input stays in
        // the editor for correction.
        if (const std::optional<G2CorrectionServer> server = ReadEditor()) {
            m_list.Replace(m_chosen, *server);
            SetMode(Mode::List);
        }
        return;
    case Mode::New:
        if (const std::optional<G2CorrectionServer> server = ReadEditor()) {
            // The position of the added copy becomes the choice, so FillGrid highlights the new
            // server.
            m_chosen = m_list.AddCopy(*server);
            SetMode(Mode::List);
        }
        return;
    }
}

void CGPSDlgCorrectionServers::OnCancel()
{
    // Cancelling the editor returns to the list with m_chosen kept, so the server chosen before is
    // highlighted again.
    if (m_mode != Mode::List)
        return SetMode(Mode::List);
    m_chosen = -1;
    saveSettings();
    CZVDialog::OnCancel();
}
