// The horizontal extent of a view: how many columns its text may need.
#pragma once

class TxEditorDoc;

// Columns of the widest line (tabs expanded); wrapped documents answer their wrap column.
int WidestLineColumns(TxEditorDoc& doc);

// The view's column extent: the wrap width, or for unwrapped text the widest line, plus 4.
int HorizontalExtent(TxEditorDoc& doc, int widestColumns);
