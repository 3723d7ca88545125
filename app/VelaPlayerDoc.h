// The document: it holds nothing but the title shown in the frame's caption.
#pragma once

#include "framework/Framework.h"

class CVelaPlayerDoc : public CDocument
{
    DECLARE_DYNCREATE(CVelaPlayerDoc)

public:
    CVelaPlayerDoc() = default;
    ~CVelaPlayerDoc() override = default;

    BOOL OnNewDocument() override;
    // Reads and writes nothing: opening a file leaves the image sequence alone.
    void Serialize(CArchive& ar) override;

protected:
    DECLARE_MESSAGE_MAP()
};
