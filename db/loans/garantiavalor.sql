-- What a guarantee is worth, told by the field its type uses: a pledged savings contract what the caller counts
-- of it (pvalorcontrato: its balance at a date, or the amount pledged), a property (8) its commercial value, a
-- vehicle (7) its book value, any other type nothing. The guarantee window stores the fields a type locks as they
-- read, so after a change of type they may still hold the former type's value; that value must not count.
-- Plain SQL and no settings, so a report's query takes it in (and evaluates the contract's value only for a
-- pledge) instead of calling it per row.
CREATE OR REPLACE FUNCTION zvalorgarantia(ptipogarantiaid integer, pcontratoid integer, pvalorcomercial numeric,
                                          pvalorebc numeric, pvalorcontrato numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN pcontratoid IS NOT NULL THEN pvalorcontrato
              WHEN ptipogarantiaid = 8 THEN pvalorcomercial
              WHEN ptipogarantiaid = 7 THEN pvalorebc
              ELSE 0.00 END
$$;
