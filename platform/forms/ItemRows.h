#pragma once
// Rows of the lists with room below their text. A row as high as its font
// has its text down to its last line: a glyph under the line ("_", "g")
// then touches the edge of a selected row's highlight and runs into the
// list below, so that a selected "_Index.html" reads "Index.html".

class QAbstractItemView;

namespace platform {

// Gives the rows of view a pixel more above and below their text.
void RowsWithRoom(QAbstractItemView* view);

} // namespace platform
