// Large-object transfers of stored files: client photos and documents, loan documents ("begin"/"end" only
// at depth 0, never echoed).
#pragma once
#include <cstdint>
#include <libpq-fe.h>
#include <string>

namespace largeobjects {
// Imports a file as a large object of the owner role, pending until linked; raises when it cannot.
Oid Import(const std::string& path);
// Links an imported object with the given command in its own transaction level; a failed link at depth 0
// removes the object.
void Link(Oid oid, const std::string& command);
// Imports a document, echoes its object id and links it with the command of linkFormat over that id, the
// owner's id and the document's number.
void ImportDocument(const std::string& path, const char* linkFormat, int32_t ownerId, int32_t number);
// Runs the select of a stored object (0: none), replaces the local file with it and returns its id.
Oid Export(const std::string& selectCommand, const char* file);
// Removes the stored object through its delete function and the local file.
void Remove(const std::string& selectCommand, const std::string& deleteCommand, const char* file);
} // namespace largeobjects
