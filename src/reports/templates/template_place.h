#pragma once

namespace reports {

// The place whose templates the template screen lists (SABLON.ISLEM_YERI): the caller sets
// it before opening the screen (3 for the label queue), the screen clears it to 0 when it
// closes.
int templatePlace();
void setTemplatePlace(int place);

} // namespace reports
