// Shared entity record steps.
#include "model/EntityRecord.h"

void SetDateField(cFecha& field, const cFecha& value, unsigned char& modified)
{
    if (!field.IsValid() || !value.IsValid() || field.Anio != value.Anio || field.Mes != value.Mes ||
        field.Dia != value.Dia) {
        field.CopyFrom(value);
        modified = 1;
    }
}

void ReadDateColumn(cFecha& field, int row, int column) { field.Parse(ResultValue(row, column)); }

int32_t InsertedId(const PGresult* result)
{
    if (PQntuples(result) == 0 || ResultValue(0, 0, result)[0] == '\0')
        throw ZelvoError(Latin1("La base de datos no devolvió el identificador del registro"));
    return ResultInt(0, 0, result);
}

int32_t InsertRecord(const std::string& command, Echo echo)
{
    BeginTransaction();
    int32_t id = InsertedId(RunCommand(command, echo));
    SetSessionResult(nullptr);
    CommitTransaction();
    return id;
}

void WriteRecord(const std::string& command, Echo echo)
{
    BeginTransaction();
    RunCommand(command, echo);
    SetSessionResult(nullptr);
    CommitTransaction();
}

std::string NextNumberText(const std::string& command, Echo echo)
{
    RunCommand(command, echo);
    if (ResultRows() == 0) throw ZelvoError(Latin1("La base de datos no devolvió el número siguiente"));
    std::string value = ResultValue(0, 0);
    SetSessionResult(nullptr);
    return value;
}

int32_t NextNumber(const std::string& command, Echo echo)
{
    return static_cast<int32_t>(std::strtol(NextNumberText(command, echo).c_str(), nullptr, 10));
}
