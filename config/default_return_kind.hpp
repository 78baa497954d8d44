#pragma once

/// What a sheet's `Get` yields for a key that has no row.
enum class DefaultReturnKind {
  Exception = 0,   ///< throw `SheetKeyNotFound`
  Null = 1,        ///< no row (an empty pointer)
  FirstValue = 2,  ///< the row with the smallest key
  LastValue = 3,   ///< the row with the largest key
};
