#pragma once
// The readers of outside input, each as one function of a byte string: the
// fuzz targets call them with generated inputs, and the normal test suite
// calls them with every input that ever made a target fail (files under
// tests/FuzzRegressions/data/<target>/), so no fix is lost.

#include <cstddef>
#include <cstdint>

namespace FuzzEntries
{
// Creates, once, what the readers need: a headless application object when
// there is none, a private settings and temporary directory, prompts and
// modal dialogs that answer themselves (nothing may wait for a user).
void ensureEnvironment();

// Bytes as an XML database file: opened as the program opens one, then
// checked and saved into a second file.
int xmlDatabase(const uint8_t* pData, size_t iSize);
// Bytes as a vCard file imported into a new database.
int vcard(const uint8_t* pData, size_t iSize);
// Bytes as a mapping file for non-standard Notes databases.
int mappingFile(const uint8_t* pData, size_t iSize);
// Bytes as the formats of a drop (file names, URL lists, HTML, XML data).
int dropPayloads(const uint8_t* pData, size_t iSize);
// Bytes as the keys of the recent lists (read from the settings file).
int recentKeys(const uint8_t* pData, size_t iSize);
// Bytes as a database description of the Notes stand-in (JSON).
int notesDescription(const uint8_t* pData, size_t iSize);
// Bytes as a picture: read by the one picture reader of the program (with
// its size and memory limits) as data of any format, as the toolkit's
// stored form, and as an SVG without outside references.
int picture(const uint8_t* pData, size_t iSize);
// Bytes as the database file of the Notes stand-in: a file in a temporary
// data directory, opened through the Notes store and read whole.
int notesDatabase(const uint8_t* pData, size_t iSize);
} // namespace FuzzEntries
