// Large-object transfers of stored files: client photos and documents, loan documents ("begin"/"end" only
// at depth 0, never echoed).
#pragma once
#include <libpq-fe.h>
#include <string>

namespace largeobjects {
// Imports a file as a large object of the owner role, pending until linked; raises when it cannot.
Oid Import(const std::string& path);
// Links an imported object with the given command in its own transaction level; a failed link at depth 0
// removes the object.
void Link(Oid oid, const std::string& command);
// Runs the select of a stored object (0: none), replaces the local file with it and returns its id.
Oid Export(const std::string& selectCommand, const char* file);
// Removes the stored object through its delete function and the local file.
void Remove(const std::string& selectCommand, const std::string& deleteCommand, const char* file);
} // namespace largeobjects
