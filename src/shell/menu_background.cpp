// SPDX-License-Identifier: MIT
#include "shell/menu_background.h"

#include "core/menu_layout.h"
#include "widgets/colour_scheme.h"
#include "widgets/controls.h"
#include "widgets/layout_builder.h"
#include "widgets/locale_symbols.h"

namespace quirsel::ui {

// Turns the menu's layout table into a blank surface, sized and coloured by the first two
// functions, on which DrawMenuTitle then draws the title.
QSize MenuClientSize() { return QSize(Px(kMenuLayout.clientWidth), Px(kMenuLayout.clientHeight)); }

QColor MenuBackgroundColor()
{
    // A table without a background hands a default Rgb to SchemeColour, and black stands in where
    // that gives no colour.
    return SchemeColour(Part::Surface, kMenuLayout.background.value_or(layout::Rgb{})).value_or(QColor(Qt::black));
}

DrawingSurface MenuSurface(qreal ratio)
{
    return DrawingSurface(MenuClientSize(), MenuBackgroundColor(), SansFont(8.25), ratio);
}

void DrawMenuTitle(DrawingSurface &surface)
{
    const layout::LayeredTitle &title = kMenuTitle;
    DrawLayeredText(surface, Q(title.text), Q(title.font.face), std::int16_t(title.font.points),
                    std::int16_t(title.left), std::int16_t(title.top), std::int16_t(title.depth), title.color.red,
                    title.color.green, title.color.blue);
}

} // namespace quirsel::ui
