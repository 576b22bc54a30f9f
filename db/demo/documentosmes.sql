-- The checklist of Francesca D'Angelo (10), filed in the month the demo is installed in: her official
-- identification and her proof of address delivered to the administrator the day she applied, and the
-- identification scanned (a one-page PDF, "CREDENCIAL PARA VOTAR - FRANCESCA D'ANGELO RUIZ", stored as a
-- large object through the same functions the checklist window uses).
DO $$
DECLARE
  vfecha date;
  vobjeto oid;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM cliente WHERE clienteid = 10)
     OR EXISTS (SELECT 1 FROM documento WHERE clienteid = 10 AND prestamoid IS NULL AND entregado = 1) THEN
    RETURN;
  END IF;
  SELECT c.fechasolicitud INTO vfecha FROM cliente c WHERE c.clienteid = 10;
  PERFORM sdocumentoingreso(10);
  PERFORM udocumento(d.documentoid, 'ADM', 10, d.tipodocumentoid, 0, 1, to_char(vfecha, 'DD/MM/YYYY'))
  FROM documento d WHERE d.clienteid = 10 AND d.prestamoid IS NULL AND d.tipodocumentoid IN (2, 3);
  IF NOT EXISTS (SELECT 1 FROM clientedoc WHERE clienteid = 10 AND tipodocumentoid = 2) THEN
    vobjeto := fimportaarchivo(decode('
JVBERi0xLjQKMSAwIG9iago8PCAvVHlwZSAvQ2F0YWxvZyAvUGFnZXMgMiAwIFIgPj4KZW5kb2JqCjIgMCBvYmoKPDwgL1R5cGUg
L1BhZ2VzIC9LaWRzIFszIDAgUl0gL0NvdW50IDEgPj4KZW5kb2JqCjMgMCBvYmoKPDwgL1R5cGUgL1BhZ2UgL1BhcmVudCAyIDAg
UiAvTWVkaWFCb3ggWzAgMCA2MTIgNzkyXSAvQ29udGVudHMgNCAwIFIgL1Jlc291cmNlcyA8PCAvRm9udCA8PCAvRjEgNSAwIFIg
Pj4gPj4gPj4KZW5kb2JqCjQgMCBvYmoKPDwgL0xlbmd0aCAxMTIgPj4Kc3RyZWFtCkJUIC9GMSAxNCBUZiA3MiA3MjAgVGQgKENS
RURFTkNJQUwgUEFSQSBWT1RBUiAtIEZSQU5DRVNDQSBEXCdBTkdFTE8gUlVJWikgVGogMCAtMjAgVGQgKENPUElBIERJR0lUQUxJ
WkFEQSkgVGogRVQKZW5kc3RyZWFtCmVuZG9iago1IDAgb2JqCjw8IC9UeXBlIC9Gb250IC9TdWJ0eXBlIC9UeXBlMSAvQmFzZUZv
bnQgL0hlbHZldGljYSA+PgplbmRvYmoKeHJlZgowIDYKMDAwMDAwMDAwMCA2NTUzNSBmIAowMDAwMDAwMDA5IDAwMDAwIG4gCjAw
MDAwMDAwNTggMDAwMDAgbiAKMDAwMDAwMDExNSAwMDAwMCBuIAowMDAwMDAwMjQxIDAwMDAwIG4gCjAwMDAwMDA0MDQgMDAwMDAg
biAKdHJhaWxlcgo8PCAvU2l6ZSA2IC9Sb290IDEgMCBSID4+CnN0YXJ0eHJlZgo0NzQKJSVFT0YK
', 'base64'));
    PERFORM udoc(vobjeto, 10, 2);
  END IF;
END $$;
