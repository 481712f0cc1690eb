/*
 * Builds two sample widgets: a dialog whose form rows are tied to the members of one setup struct,
 * and a toolbar with a row of fields and a row of buttons. The dialog edits its own copy of the
 * struct, so a caller reads the outcome through the accessor, while the strip gathers distances in
 * a public list.
 */
#pragma once

// A dialog and a strip as they are meant to be written, for testing the pieces they are made of.

#include "platform/base/Strings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CZVToolbar.h"
#include "ui/dialogs/CZVDialog.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/texts.h"

#include <QHBoxLayout>

struct ExampleSetup {
    enum class Target { Prism, Reflectorless };

    QString station = u"101"_s;
    double height = 1.5554321;
    bool backsightByDirection = true;
    double direction = 45.5;
    Target target = Target::Prism;
    int sets = 2;
};

class ExampleSetupDlg : public CZVDialog {
public:
    explicit ExampleSetupDlg(ExampleSetup initial = {})
        : CZVDialog(u"Station Setup"_s, "Keypad.htm"), m_setup(std::move(initial))
    {
        using enum ExampleSetup::Target;
        form().setTwoColumns();
        form().addGroup(u"Station"_s);
        m_station = form().addPointName(u"Point"_s, m_setup.station);
        form().addLength(u"Instrument height"_s, m_setup.height);
        form().addGroup(u"Backsight"_s);
        form().addCheck(u"Backsight by direction"_s, m_setup.backsightByDirection);
        ValueField* direction = form().addDirection(u"Direction"_s, m_setup.direction);
        form().addChoice(u"Target"_s, m_setup.target,
                         {{u"Prism"_s, Prism}, {u"Reflectorless"_s, Reflectorless}});
        form().addInteger(u"Sets"_s, m_setup.sets, 1, 99);
        // The check is read from m_setup when a change comes in, so the lambda needs no argument.
        // The pointer is captured by value because the local variable is gone once the constructor
        // has returned.
        form().onChange([this, direction] { direction->setEnabled(m_setup.backsightByDirection); });
    }

    [[nodiscard]] const ExampleSetup& setup() const { return m_setup; }

protected:
    void OnOK() override
    {
        // Returning here keeps an empty station from reaching the base handler; the field is
        // passed along with the message.
        if (m_setup.station.isEmpty())
            return refuse(m_station, u"Enter the occupied point."_s);
        CZVDialog::OnOK();
    }

private:
    ExampleSetup m_setup;
    CEditEx* m_station;
};

class ExampleStrip : public CZVToolbar {
public:
    ExampleStrip()
    {
        auto* distance = new ValueField(Quantity::Distance);
        distance->setValue(12.5);
        QHBoxLayout& fields = addRow();
        addField(fields, u"From"_s, new CEditEx(EditKind::PointName));
        addField(fields, u"Distance"_s, distance);

        ButtonRow& buttons = addButtonRow();
        // The handler reads the field at the moment of the tap, so an edited value is stored
        // rather than the 12.5 set above.
        setDefaultButton(
            buttons.add(Text::Store, Icon::Ok, [this, distance] { stored << distance->value(); }));
        buttons.add(u"Pick on map"_s, Icon::PickOnMap);
        buttons.add(Text::Edit, Icon::Edit);
        buttons.add(Text::Delete, Icon::Delete)->setEnabled(false);
        buttons.add(Text::Help, Icon::Help);
        buttons.add(Text::Close, Icon::Cancel, [this] { OnCancel(); })->setCommitsField(false);
    }

    QList<double> stored;
};
