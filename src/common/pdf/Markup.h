// The markup renderer: the documents the database composes (MARKUP.md describes the subset) drawn onto a
// PDF document.
#pragma once
#include <string>

class PdfDocument;

// Draws Latin-1 markup from the document's cursor down, breaking pages when the document breaks them
// automatically. Nothing is drawn when the markup does not parse or names an image that cannot be read:
// the result is then false and error says why (with the line of the markup).
bool RenderMarkup(PdfDocument& doc, const std::string& markup, std::string& error);
