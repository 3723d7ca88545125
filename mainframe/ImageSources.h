// What the load and play commands read from outside: box texts, folders and their files.
#pragma once

#include "framework/Framework.h"
#include "playback/ImageItem.h"

// The decimal integer a box text begins with: leading white space, an optional sign, the
// digits up to the first other character; 0 without digits. Beyond the int range the value
// saturates, so a huge number is refused rather than read modulo 2^32.
int ParseLeadingInt(LPCSTR pszText);

// The search pattern for the "*.jpg" files directly in a folder. A path that already ends
// with a separator gets none added; the last byte of a double-byte character is never
// taken for one.
CString MakeJpegPattern(const CString& strFolder);

// Whether a file's long name ends in ".jpg", in any letter case. The search pattern also
// matches generated short names, such as those of "x.jpgx".
BOOL HasJpegExtension(LPCSTR pszFileName);

// Creates one item per ".jpg" file directly in the folder, in the order the search returns
// them, appended to batch. FALSE with strError set when the folder cannot be searched or the
// search fails on the way (the items already appended stay in batch); a folder without such
// files is not an error.
BOOL CollectFolderJpegs(const CString& strFolder, CList<ImageItem*, ImageItem* const&>& batch, CString& strError);

// Sorts a batch by path (stable) with ImageItemPathLess.
void SortBatch(CList<ImageItem*, ImageItem* const&>& batch);
// Deletes the items of a batch that was not handed to the player.
void DeleteBatch(CList<ImageItem*, ImageItem* const&>& batch);
