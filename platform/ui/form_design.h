#pragma once

#include <QString>
#include <QStringView>

#include <span>
#include <vector>

#include "platform/ui/units.h"

namespace gv::ui {

class Control;
class Form;

// Creates a control of one kind on a form; ui::kind<T> is the one for T.
using ControlFactory = Control* (*)(Form& form, const QString& name, int index, Control* container);

template <class T>
Control* createControl(Form& form, const QString& name, int index, Control* container);

template <class T>
inline constexpr ControlFactory kind = &createControl<T>;

// A font of a design. An empty name or a size of 0 keeps the ambient font: the form's for its
// controls, the default font for the form.
struct DesignFont {
    QStringView name;
    double size = 0;
    bool bold = false;
};

// A control named in a design (a container): name and index, -1 outside a control array, and,
// when the container is a tab control, the page the control sits on.
struct DesignRef {
    QStringView name;
    int index = -1;
    int page = 0;
};

// One control of a form's design: what it is, where it sits (twips, relative to its container)
// and what it shows. The caption goes to the kind's Caption member; tabIndex -1 keeps the
// design order as the tab order.
struct ControlDesign {
    ControlFactory kind = nullptr;
    QStringView name;
    int index = -1;
    Rect rect;
    DesignRef container = {};
    QStringView caption = {};
    DesignFont font = {};
    int tabIndex = -1;
};

// The design of a form: its size, caption and font, and its controls in design order (the order
// of the form's control collection). A container comes before the controls it holds.
struct FormDesign {
    Twips width = 0;
    Twips height = 0;
    QStringView caption = {};
    DesignFont font = {};
    std::span<const ControlDesign> controls = {};
};

}  // namespace gv::ui
