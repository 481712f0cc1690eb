/*
 * Drives the point store dialog by tapping, typing and answering, then checks what reaches the
 * point store, the line mode, the topography code and the Info report. The fixture boots a project
 * that holds point 7 before a test begins. The store dialog is opened inside ui.run, which hands
 * control back while the dialog is still up, so the point and the result live in fixture members
 * and not in locals of the helper. They are read after the tap that closes the dialog and
 * ui.settle(), and stored points are looked up again after a change or a restart.
 */
#include "model/automap/AutomapCollectionTY.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/dialogs/store/CNoteDlg.h"
#include "model/points/CSvPnts.h"
#include "platform/geometry/Shot.h"
#include "services/CTYBaseApp.h"
#include "services/G2DataStatistics.h"
#include "support/app/AppTest.h"

#include <QRegularExpression>

#include <span>

namespace {

/// The value after "label:" on its line of the Info report, or empty when no line has the label.
QString reportValue(const QString& report, const QString& label)
{
    // A whole run of line ends counts as one separator, so blank lines and "\r\n" pairs add no
    // pieces between the lines. The colon has to follow the label at once, which keeps a label
    // from matching a longer one. For "PDOP: 1.80" the label has 4 characters, sliced(5) leaves "
    // 1.80" and trimming gives "1.80".
    for (const QString& line : report.split(QRegularExpression(u"[\r\n]+"_s)))
        if (line.startsWith(label + u':'))
            return line.sliced(label.size() + 1).trimmed();
    // A missing line and a line with nothing after its colon give the same empty result, so an
    // expected value has to be non-empty to prove that the line is there.
    return QString();
}

// The label is written without its colon, which reportValue() adds when it searches.
struct ReportLine {
    QString label;
    QString value;
};

/// Each label's line of the Info report reads its value.
void expectReportLines(const QString& report, std::span<const ReportLine> expected)
{
    // EXPECT lets the loop go on after a mismatch, so one run names all the wrong lines, each with
    // the full report beside it.
    for (const auto& [label, value] : expected)
        EXPECT_EQ(reportValue(report, label), value) << label.toStdString() << " in\n"
                                                     << report.toStdString();
}

class StorePointDialog : public AppTest {
protected:
    void SetUp() override
    {
        // The project has to be open before a point can be stored in it. The coordinates below
        // have five decimals while the dialog shows three, so a rounded value written back by
        // mistake shows up in the tests.
        bootWithProject();
        ui.run([] {
            ASSERT_TRUE(
                CSvPnts::instance().StorePoint(Pnt{1000.12345, 2000.98765, 100.55555, u"7"_s, u"CP"_s}));
        });
    }

    /// Opens the stored point 7 for editing.
    void editSeven()
    {
        // The lookup is dereferenced unchecked, so point 7 must still be stored. The assignment to
        // m_stored completes when the dialog closes, long after this method has returned.
        ui.run([this] {
            m_point = CSvPnts::instance().GetPoint(u"7"_s)->getPnt();
            m_stored =
                CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
        });
    }

    // Looks the point up on each call instead of keeping a reference, so it reads the present
    // state after an edit, and also after restart() has opened the project again. Point 7 must
    // exist.
    static const CgPoint& seven() { return *CSvPnts::instance().GetPoint(u"7"_s); }

    // The dialog works on this point itself and writes the accepted name and code back to it, so
    // it must outlive the call that opened the dialog.
    Pnt m_point;
    // What EditStorePoint returned: true once the point was stored. It is meaningful after the
    // dialog has closed.
    bool m_stored = false;
};

} // namespace

TEST_F(StorePointDialog, TabbingThroughTheCoordinatesChangesNothing)
{
    editSeven();
    // Leaving a field is the moment when its text could be taken as a new value. The northing
    // reads 1000.123, so taking it over would lose 0.00045, far more than EXPECT_DOUBLE_EQ lets
    // pass.
    for (int field = 0; field < 8; ++field)
        ui.press(Qt::Key_Tab);
    ui.tap("Store");
    ui.settle();
    EXPECT_DOUBLE_EQ(seven().north, 1000.12345);
    EXPECT_DOUBLE_EQ(seven().east, 2000.98765);
    EXPECT_DOUBLE_EQ(seven().elev, 100.55555);
}

TEST_F(StorePointDialog, UnreadableCoordinatesStoreNothing)
{
    editSeven();
    EXPECT_EQ(ui.value("Northing"), "1000.123m") << "shown rounded";
    // The letter o in the middle makes the text unreadable as a number. Tab leaves the field,
    // which brings up the message, and that has to be answered before the other fields can be
    // typed into.
    ui.type("Northing", "10o1.5");
    ui.press(Qt::Key_Tab);
    ui.answer("not a value");
    // An empty height is a valid entry, so no message has to be answered for it, unlike the
    // northing above.
    ui.type("Elevation", "");
    ui.type("Easting", "2001.25");
    ui.tap("Store");
    ui.settle();
    EXPECT_DOUBLE_EQ(seven().north, 1000.12345) << "unreadable text keeps the value";
    EXPECT_DOUBLE_EQ(seven().east, 2001.25) << "readable text is applied";
    EXPECT_FALSE(defined(seven().elev)) << "an emptied height is none, not 0";
}

TEST_F(StorePointDialog, AStoredNameOffersTheNextFreeOne)
{
    ui.run([] {
        // Together with point 7 from SetUp the names 1, 2, 3 and 7 are taken, so the search
        // upwards from 2 has to pass 3 and stops at 4.
        for (const QString& name : {u"1"_s, u"2"_s, u"3"_s})
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1000, 2000, 100, name, {}}));
    });
    // The offered point differs from the stored point 2 in all its coordinates, so the northings
    // 1050 and 1000 tell below which of the two lies under which name.
    ui.run([this] {
        m_point = Pnt{1050, 2050, 105, u"2"_s, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    ui.tap("Store");
    ui.expectTitle("Point Exists");
    ui.expectText("The next free name is 4.");
    // This tap both renames and stores: no second tap on Store follows, and the result is already
    // true.
    ui.tap("Next Free");
    ui.settle();
    EXPECT_TRUE(m_stored);
    ASSERT_NE(CSvPnts::instance().GetPoint(u"4"_s), nullptr);
    EXPECT_DOUBLE_EQ(CSvPnts::instance().GetPoint(u"4"_s)->north, 1050);
    EXPECT_DOUBLE_EQ(CSvPnts::instance().GetPoint(u"2"_s)->north, 1000) << "the stored point is kept";
}

TEST_F(StorePointDialog, ATypedNoteIsCutTo31Characters)
{
    // The text has 32 characters, one more than is kept. Its digits count up, so the cut is
    // visible: the kept text ends in 0 and the final 1 is gone.
    const QString typed = u"01234567890123456789012345678901"_s;
    // The dialog is opened directly and not through EditStorePoint, so that note() can still be
    // asked after OK has closed it.
    CNoteDlg dialog(u"7"_s, {});
    ui.open(dialog);
    ui.type("Note", typed);
    ui.tap("OK");
    EXPECT_EQ(dialog.note(), typed.left(31));
}

// A photo left in the project folder under the point's name is deleted from the point's note, after asking.
TEST_F(StorePointDialog, ThePointsPhotoIsDeletedFromItsNote)
{
    // The file name is appended directly, so projectFolder() has to end in a separator for the
    // photo to lie inside the folder. The base name equals the name of the point, which is what
    // links the two.
    const QString photo = projectFolder() + u"7.jpg"_s;
    TempHome::write(photo, "\xff\xd8\xff\xd9");
    editSeven();
    ui.tap("Add a note");
    ui.expectTitle("Note for Point 7");
    ui.tap("Delete Photo");
    // Answering No first proves that the file survives until the question is confirmed. The button
    // must still work afterwards for the second try.
    ui.answer("Delete this point's photo?", u"No"_s);
    EXPECT_TRUE(QFile::exists(photo));
    ui.tap("Delete Photo");
    ui.answer("Delete this point's photo?", u"Yes"_s);
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_FALSE(ui.isEnabled("Delete Photo"));
    // OK closes the note and Cancel closes the store dialog beneath it, so no dialog is left open
    // when the test ends.
    ui.tap("OK");
    ui.tap("Cancel");
}

TEST_F(StorePointDialog, ATypedCodeIsNoLongerThanTheTableKeeps)
{
    ui.run([this] {
        m_point = Pnt{1050, 2050, 105, u"8"_s, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered);
    });
    // The code is 120 characters long and 80 of them are kept. Being unknown to the library it
    // raises a question on Store, and answering No still stores the point.
    ui.type("Code", QString(120, u'x'));
    ui.tap("Store");
    ui.answer("not in the code library", u"No"_s);
    ui.settle();
    ASSERT_TRUE(m_stored);
    // The cut already shows in the caller's point, before the project is read again. If it were
    // made only on writing, the code in memory and the code after reopening would differ.
    EXPECT_EQ(m_point.desc, QString(80, u'x'));
    restart();
    // The lookup comes after restart(), since a pointer taken earlier would belong to the store as
    // it was before. m_point belongs to the fixture and keeps its name across the restart.
    const CgPoint* stored = CSvPnts::instance().GetPoint(m_point.name);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->desc, m_point.desc) << "the same after reopening";
}

TEST_F(StorePointDialog, TypingGoesToTheNameWhileThereIsNoneAndToTheCodeOtherwise)
{
    ui.run([this] {
        m_point = Pnt{1050, 2050, 105, {}, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    // Without a field name the text goes to whatever has the focus, so this tests where the dialog
    // puts the focus on opening. The point has no name, so the name field must receive it.
    ui.type(u"12"_s);
    ui.tap("Store");
    ui.settle();
    ASSERT_TRUE(m_stored);
    EXPECT_EQ(m_point.name, u"12"_s);
    EXPECT_EQ(m_point.desc, QString()) << "an unnamed point";

    ui.run([this] {
        m_point = Pnt{1060, 2060, 106, u"13"_s, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    // The same call with a named point has to land in the code, and the name 13 must stay
    // untouched.
    ui.type(u"TREE"_s);
    ui.tap("Store");
    ui.settle();
    ASSERT_TRUE(m_stored);
    EXPECT_EQ(m_point.name, u"13"_s);
    EXPECT_EQ(m_point.desc, u"TREE"_s) << "a named point";
}

TEST_F(StorePointDialog, APointWithoutElevationKeepsNoneThroughTheDialog)
{
    // The elevation is not given, so it keeps the default of Pnt, which counts as undefined.
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 10, .east = 20, .name = u"8"_s})); });
    // Stored without one: opened and stored again with only its code changed.
    ui.run([this] {
        m_point = CSvPnts::instance().GetPoint(u"8"_s)->getPnt();
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    EXPECT_EQ(ui.value("Elevation"), "") << "no elevation shows none, not 0";
    ui.type("Code", u"CP"_s);
    ui.tap("Store");
    ui.settle();
    ASSERT_TRUE(m_stored);
    EXPECT_EQ(CSvPnts::instance().GetPoint(u"8"_s)->desc, u"CP"_s);
    EXPECT_FALSE(defined(CSvPnts::instance().GetPoint(u"8"_s)->elev));

    // A new point without one, computed elsewhere, and a point typed in from nothing.
    for (const Pnt& offered : {Pnt{.north = 30, .east = 40}, Pnt{}}) {
        // The point is captured by value, so the lambda does not depend on the loop's reference.
        ui.run([this, offered] {
            m_point = offered;
            m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered);
        });
        EXPECT_EQ(ui.value("Elevation"), "");
        ui.type("Point", u"9"_s);
        ui.tap("Store");
        ui.settle();
        ASSERT_TRUE(m_stored);
        const CgPoint* nine = CSvPnts::instance().GetPoint(u"9"_s);
        ASSERT_NE(nine, nullptr);
        // The first round offers 30 and stores 30. The second offers a point without coordinates,
        // whose northing is stored as 0 while its elevation stays undefined.
        EXPECT_EQ(nine->north, offered.IsDefined() ? 30.0 : 0.0);
        EXPECT_FALSE(defined(nine->elev));
        // Frees the name, as the next round stores a new point under 9 again.
        ui.run([] { ASSERT_TRUE(CSvPnts::instance().DeletePoint(u"9"_s)); });
    }
}

// What the advanced page shows is what is stored: None and zone 0 over a stored point's values, and the
// geometry chosen there whatever line is being drawn.
TEST_F(StorePointDialog, TheAdvancedPageStoresWhatWasChosenThere)
{
    // Point 7 exists since SetUp, so allowUpdate is needed to store over it. Role, surface use and
    // zone all get values other than those chosen later, so a choice that was ignored cannot pass
    // unseen.
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{1000, 2000, 100, u"7"_s, u"CP"_s},
            {.allowUpdate = true, .role = SurveyRole::Measured, .dtm = DtmAttribute::Excluded, .zone = 5}));
    });
    ASSERT_EQ(seven().zoneNumber, 5);
    ui.run([] { CTYBaseApp::instance().SetLineMode(FigureLineMode::Spline); });
    editSeven();
    ui.tap("Advanced");
    ui.expectTitle("Point Attributes");
    ui.choose("Role", "None");
    // The entry None of this list stands for DtmAttribute::Null, a use of its own, and not for
    // DtmAttribute::None, which marks a point stored without a use.
    ui.choose("Use in surfaces", "None");
    ui.type("Zone", "0");
    ui.choose("Geometry", "None");
    ui.tap("OK");
    ui.tap("Store");
    ui.settle();
    ASSERT_TRUE(m_stored);
    EXPECT_EQ(seven().role, SurveyRole::None);
    EXPECT_EQ(seven().dtmAttribute, DtmAttribute::Null) << "the use none, not no use";
    EXPECT_EQ(seven().zoneNumber, 0);
    EXPECT_EQ(seven().pointGeometry, PointGeometry::None) << "not taken from the spline being drawn";

    // A new point drawn into the spline lies on it, unless the page says otherwise.
    for (const auto& [geometry, expected] :
         {std::pair{u""_s, PointGeometry::Curve}, {u"Point"_s, PointGeometry::Point}}) {
        // The first round leaves the advanced page closed, so the geometry follows the spline and
        // becomes Curve. The second round chooses Point there, which must win over the line mode.
        ui.run([this] {
            m_point = Pnt{1050, 2050, 105, u"8"_s, {}};
            m_stored =
                CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
        });
        if (!geometry.isEmpty()) {
            ui.tap("Advanced");
            ui.choose("Geometry", geometry);
            ui.tap("OK");
        }
        ui.tap("Store");
        ui.settle();
        ASSERT_TRUE(m_stored);
        ASSERT_NE(CSvPnts::instance().GetPoint(u"8"_s), nullptr);
        EXPECT_EQ(CSvPnts::instance().GetPoint(u"8"_s)->pointGeometry, expected) << geometry.toStdString();
        // Both rounds have to start alike: the name 8 must be free, or Store would ask about an
        // existing point, and the line mode must be Spline again.
        ui.run([] {
            ASSERT_TRUE(CSvPnts::instance().DeletePoint(u"8"_s));
            CTYBaseApp::instance().SetLineMode(FigureLineMode::Spline);
        });
    }
    restart();
    EXPECT_EQ(seven().role, SurveyRole::None) << "the same after reopening";
    EXPECT_EQ(seven().dtmAttribute, DtmAttribute::Null);
    EXPECT_EQ(seven().zoneNumber, 0);
    editSeven();
    ui.tap("Advanced");
    EXPECT_EQ(ui.value("Use in surfaces"), "None") << "shown as chosen";
}

// The zone is a whole number: what is typed after the point is dropped, not rounded.
TEST_F(StorePointDialog, ATypedZoneIsCutToAWholeNumber)
{
    editSeven();
    ui.tap("Advanced");
    // The value tells cutting from rounding, which would give 13.
    ui.type("Zone", "12.7");
    ui.tap("OK");
    ui.tap("Store");
    ui.settle();
    EXPECT_EQ(seven().zoneNumber, 12);
}

// Typing completes the code from the library, in its own letters; Backspace takes the completion away again.
// An entry tapped in the list of codes that begin so is the code.
TEST_F(StorePointDialog, ATypedCodeIsCompletedFromTheLibrary)
{
    ui.run([] {
        for (const char* code : {"EP", "FENCE", "FH"})
            AutomapCollectionTY::instance().AddFeatureCode(QString::fromLatin1(code));
    });
    ui.run([this] {
        m_point = Pnt{1050, 2050, 105, u"8"_s, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    // The typed letters are the whole code, so only their case changes to that of the library.
    ui.type("Code", "ep");
    EXPECT_EQ(ui.value("Code"), u"EP"_s);
    // Although EP begins with E, the shortened text must not be completed again at once, or
    // Backspace could never remove anything.
    ui.press(Qt::Key_Backspace);
    EXPECT_EQ(ui.value("Code"), u"E"_s);
    ui.type("Code", "fe");
    EXPECT_EQ(ui.value("Code"), u"FENCE"_s);
    // Both FENCE and FH begin with f, so the code is filled with one while the list still offers
    // the other.
    ui.type("Code", "f");
    EXPECT_EQ(ui.value("Code"), u"FENCE"_s) << "the first that begins so";
    ui.tap("FH");
    EXPECT_EQ(ui.value("Code"), u"FH"_s);
    EXPECT_FALSE(ui.shows("FENCE")) << "the list is closed";
    ui.tap("Store");
    ui.settle();
    EXPECT_EQ(m_point.desc, u"FH"_s);
}

// Codes opens the code library on the point's code; the code chosen there is the point's, and the
// topography strip keeps its own while the dialog is open.
TEST_F(StorePointDialog, ACodeChosenFromTheLibraryIsThePointsOwn)
{
    ui.run([] {
        AutomapCollectionTY::instance().AddFeatureCode(u"FENCE"_s);
        CTYBaseApp::instance().SetTopoCode(u"TREE"_s);
    });
    ui.run([this] {
        m_point = Pnt{1050, 2050, 105, u"8"_s, u"CP"_s};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    ui.tap("Codes");
    // The library is now on top, so this is its own Code field and not the one of the store
    // dialog.
    ui.type("Code", "FENCE");
    ui.tap("OK");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Code"), u"FENCE"_s);
    // Checked before Store is tapped, because storing an entered point carries its code into the
    // strip.
    EXPECT_EQ(CTYBaseApp::instance().GetTopoCode(), u"TREE"_s);
    ui.tap("Store");
    ui.settle();
    ASSERT_TRUE(m_stored);
    EXPECT_EQ(CSvPnts::instance().GetPoint(u"8"_s)->desc, u"FENCE"_s);
}

// A point stored takes its code into the topography strip for the shots after it; a staked point, which
// carries its design point's code, leaves the strip's code as the surveyor set it.
TEST_F(StorePointDialog, AStakedPointLeavesTheStripsCode)
{
    const struct {
        StoreFlags flags;
        QString name;
        QString stripCode;
    } cases[] = {
        {StoreFlag::Entered | StoreFlag::KeepNameAndCode, u"20"_s, u"CP"_s},
        {StoreFlags(StoreFlag::StoredWhileStaking) | StoreFlag::KeepNameAndCode, u"21"_s, u"TREE"_s},
    };
    for (const auto& c : cases) {
        ui.run([&] {
            // Set again in each round, since storing the entered point 20 changes the strip to CP.
            // Without it the second case would start from the wrong code.
            CTYBaseApp::instance().SetTopoCode(u"TREE"_s);
            m_point = Pnt{1050, 2050, 105, c.name, u"CP"_s};
            m_stored = CDlgEditPnts().EditStorePoint(m_point, c.flags);
        });
        ui.tap("Store");
        ui.settle();
        ASSERT_TRUE(m_stored);
        EXPECT_EQ(CSvPnts::instance().GetPoint(c.name)->desc, u"CP"_s);
        EXPECT_EQ(CTYBaseApp::instance().GetTopoCode(), c.stripCode) << c.name.toStdString();
    }
}

// Line, Spline and Arc decide how a new point joins the figure: a tap turns that way on, a second tap off.
TEST_F(StorePointDialog, TheLineButtonsSetAndClearTheWayAPointJoinsTheFigure)
{
    ui.run([] { CTYBaseApp::instance().SetLineMode(FigureLineMode::None); });
    ui.run([this] {
        m_point = Pnt{1050, 2050, 105, u"8"_s, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    // Going from Line straight to Spline shows that one way replaces another without being turned
    // off first. The second tap on Spline clears the mode, and Arc then starts from none.
    const struct {
        const char* tap;
        FigureLineMode mode;
    } steps[] = {
        {"Line", FigureLineMode::Straight},
        {"Spline", FigureLineMode::Spline},
        {"Spline", FigureLineMode::None},
        {"Arc", FigureLineMode::ArcThroughPoint},
    };
    for (const auto& step : steps) {
        ui.tap(step.tap);
        EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), step.mode) << step.tap;
        // At most one button may be checked, and none when the mode is None. Converting one side
        // to QString makes this a comparison of text; two char pointers would compare addresses.
        for (const char* button : {"Line", "Spline", "Arc"})
            EXPECT_EQ(ui.isChecked(button), step.mode != FigureLineMode::None && button == QString(step.tap))
                << step.tap << " then " << button;
    }
    ui.tap("Store");
    ui.settle();
    ASSERT_TRUE(m_stored);
    EXPECT_EQ(CSvPnts::instance().GetPoint(u"8"_s)->pointGeometry, PointGeometry::Curve)
        << "a point drawn into an arc lies on it";
}

// The note button opens the note; a note kept there comes to the next new point.
TEST_F(StorePointDialog, ANoteTypedAndKeptGoesToThisPointAndTheNext)
{
    for (const QString& name : {u"8"_s, u"9"_s}) {
        ui.run([this, name] {
            m_point = Pnt{1050, 2050, 105, name, {}};
            m_stored =
                CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
        });
        // Only point 8 gets a note by hand. Point 9 is stored without opening its note, so its
        // text can come only from the one kept.
        if (name == u"8"_s) {
            ui.tap("Add a note");
            ui.expectTitle("Note for Point 8");
            ui.type("Note", "cracked kerb");
            ui.setChecked("Keep this note for the next points", true);
            ui.tap("OK");
        }
        EXPECT_TRUE(ui.shows("cracked kerb")) << "the button shows the note of point " << name.toStdString();
        ui.tap("Store");
        ui.settle();
        ASSERT_TRUE(m_stored);
        EXPECT_EQ(CSvPnts::instance().GetPoint(name)->note, u"cracked kerb"_s) << name.toStdString();
    }
    // Unkept, it stays with its point.
    ui.run([this] {
        m_point = Pnt{1050, 2050, 105, u"10"_s, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    // The button carries the note as its label, so it is tapped by that text once there is one,
    // and by "Add a note" when there is none.
    ui.tap("cracked kerb");
    ui.type("Note", "typed and cancelled");
    ui.tap("Cancel");
    ui.expectTitle("Store Point");
    EXPECT_TRUE(ui.shows("cracked kerb")) << "Cancel keeps the note";
    ui.tap("cracked kerb");
    // Clearing the tick leaves the note with point 10 but ends the carrying over, so point 11
    // below starts without one.
    ui.setChecked("Keep this note for the next points", false);
    ui.tap("OK");
    ui.tap("Store");
    ui.settle();
    ui.run([this] {
        m_point = Pnt{1050, 2050, 105, u"11"_s, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    EXPECT_TRUE(ui.shows("Add a note"));
    ui.tap("Cancel");
}

// Info shows what was observed for a measured point: 10 m slope at zenith 60 gives 10 sin 60 = 8.660 m across
// and 10 cos 60 = 5.000 m up, then the point's coordinates.
TEST_F(StorePointDialog, InfoReportsTheShotAndThePoint)
{
    // The shot is handed over by address and must live as long as the dialog, which closeAll()
    // ends before this function returns.
    Shot shot{.horizontal = 90, .zenith = 60, .slope = 10};
    ui.run([this, &shot] {
        m_point = Pnt{1050, 2050, 105, u"8"_s, {}};
        m_stored =
            CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Measured | StoreFlag::KeepNameAndCode, &shot);
    });
    ui.tap("Info");
    ui.expectTitle("Observation");
    // The texts on the page are joined into one string, which reportValue() splits into lines
    // again.
    const QString report = ui.texts().join(u'\n');
    const ReportLine expected[] = {
        {u"Slope distance"_s, u"10.000m"_s},   {u"Horizontal distance"_s, u"8.660m"_s},
        {u"Vertical distance"_s, u"5.000m"_s}, {u"Northing"_s, u"1050.000m"_s},
        {u"Easting"_s, u"2050.000m"_s},        {u"Elevation"_s, u"105.000m"_s},
    };
    expectReportLines(report, expected);
    // Only the leading degrees are compared, so these two checks do not depend on how minutes and
    // seconds are written.
    EXPECT_TRUE(reportValue(report, u"Horizontal angle"_s).startsWith(u"90"_s)) << report.toStdString();
    EXPECT_TRUE(reportValue(report, u"Zenith angle"_s).startsWith(u"60"_s)) << report.toStdString();
    ui.closeAll();
}

// For a point occupied by the receiver, Info gives the mean position at 45°30' N 75°15' W, 123.456 m up the
// ellipsoid, the point, the deviations, the solution, the counts of epochs and satellites and the worst
// dilutions with two decimals.
TEST_F(StorePointDialog, InfoReportsTheOccupationAndThePoint)
{
    // The negative longitude has to come out as W in the report. The dilutions 1.8 and 0.9 are
    // given with one decimal, so that 1.80 and 0.90 prove the padding to two.
    G2DataStatistics occupation{.observations = 30,
                                .position = {.latitude = 45.5,
                                             .longitude = -75.25,
                                             .height = 123.456,
                                             .stdDevNorth = 0.012,
                                             .stdDevEast = 0.015,
                                             .stdDevVertical = 0.024},
                                .solution = Solution::RtkFixed,
                                .minSatellites = 9,
                                .maxPdop = 1.8,
                                .maxHdop = 0.9,
                                .maxVdop = 1.25};
    // The null pointer says that there is no shot. The occupation is passed by address and has to
    // outlive the dialog, as the shot does in the test above.
    ui.run([this, &occupation] {
        m_point = Pnt{1050, 2050, 105, u"8"_s, {}};
        m_stored = CDlgEditPnts().EditStorePoint(m_point, StoreFlag::Measured | StoreFlag::KeepNameAndCode,
                                                 nullptr, &occupation);
    });
    ui.tap("Info");
    ui.expectTitle("Observation");
    const QString report = ui.texts().join(u'\n');
    const ReportLine expected[] = {
        {u"Ellipsoid height"_s, u"123.456m"_s},
        {u"Northing"_s, u"1050.000m"_s},
        {u"Easting"_s, u"2050.000m"_s},
        {u"Elevation"_s, u"105.000m"_s},
        {u"Std. dev. north"_s, u"0.012m"_s},
        {u"Std. dev. east"_s, u"0.015m"_s},
        {u"Std. dev. height"_s, u"0.024m"_s},
        {u"Solution"_s, u"RTK Fixed"_s},
        {u"Observations"_s, u"30"_s},
        {u"Satellites"_s, u"9"_s},
        {u"PDOP"_s, u"1.80"_s},
        {u"HDOP"_s, u"0.90"_s},
        {u"VDOP"_s, u"1.25"_s},
    };
    expectReportLines(report, expected);
    // Each \D accepts any single sign between the parts, and zeros after the seconds are optional.
    // 45.5 has to read 45, 30, 00, so a result such as 45, 29, 60 fails.
    const QRegularExpression latitude(u"^N45\\D30\\D00(\\.0+)?\\D$"_s);
    const QRegularExpression longitude(u"^W75\\D15\\D00(\\.0+)?\\D$"_s);
    EXPECT_TRUE(latitude.match(reportValue(report, u"Latitude"_s)).hasMatch()) << report.toStdString();
    EXPECT_TRUE(longitude.match(reportValue(report, u"Longitude"_s)).hasMatch()) << report.toStdString();
    ui.closeAll();
}
