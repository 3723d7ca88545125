/*
 * The template creates this document at run time. A new document only runs the base setup, and
 * serializing exchanges no data in either direction.
 */
#include "app/VelaPlayerDoc.h"

IMPLEMENT_DYNCREATE(CVelaPlayerDoc, CDocument)

BEGIN_MESSAGE_MAP(CVelaPlayerDoc, CDocument)
END_MESSAGE_MAP()

BOOL CVelaPlayerDoc::OnNewDocument()
{
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

void CVelaPlayerDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
    } else {
    }
}
