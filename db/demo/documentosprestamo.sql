-- The checklist of the demo loan of db/demo/prestamos.sql (María Guadalupe Hernández's authorised loan with
-- a property guarantee): her loan application delivered to the administrator the day she applied, and the
-- promissory note scanned (a one-page PDF, "PAGARE - PRESTAMO PI00001", stored as a large object through the
-- same functions the checklist window uses).
DO $$
DECLARE
  vprestamo integer;
  vfecha date;
  vobjeto oid;
BEGIN
  SELECT min(p.prestamoid) INTO vprestamo FROM prestamo p WHERE p.clienteid = 2 AND p.producto = 'PI';
  IF vprestamo IS NULL OR EXISTS (SELECT 1 FROM docprestamo d WHERE d.prestamoid = vprestamo) THEN
    RETURN;
  END IF;
  SELECT p.fecha INTO vfecha FROM prestamo p WHERE p.prestamoid = vprestamo;
  PERFORM sdocumentoprestamo(vprestamo);
  PERFORM udocumento(d.documentoid, 'ADM', d.clienteid, d.tipodocumentoid, vprestamo, 1,
                     to_char(vfecha, 'DD/MM/YYYY'))
  FROM documento d WHERE d.prestamoid = vprestamo AND d.tipodocumentoid = 8;
  vobjeto := fimportaarchivo(decode('
JVBERi0xLjQKMSAwIG9iago8PCAvVHlwZSAvQ2F0YWxvZyAvUGFnZXMgMiAwIFIgPj4KZW5kb2JqCjIgMCBvYmoKPDwgL1R5cGUg
L1BhZ2VzIC9LaWRzIFszIDAgUl0gL0NvdW50IDEgPj4KZW5kb2JqCjMgMCBvYmoKPDwgL1R5cGUgL1BhZ2UgL1BhcmVudCAyIDAg
UiAvTWVkaWFCb3ggWzAgMCA2MTIgNzkyXSAvQ29udGVudHMgNCAwIFIgL1Jlc291cmNlcyA8PCAvRm9udCA8PCAvRjEgNSAwIFIg
Pj4gPj4gPj4KZW5kb2JqCjQgMCBvYmoKPDwgL0xlbmd0aCAxNDcgPj4Kc3RyZWFtCkJUIC9GMSAxNCBUZiA3MiA3MjAgVGQgKFBB
R0FSRSAtIFBSRVNUQU1PIFBJMDAwMDEgLSBNQVJJQSBHVUFEQUxVUEUgSEVSTkFOREVaIExPUEVaKSBUaiAwIC0yMCBUZCAoQlVF
Tk8gUE9SICQxNSwwMDAuMDAgLSBDT1BJQSBESUdJVEFMSVpBREEpIFRqIEVUCmVuZHN0cmVhbQplbmRvYmoKNSAwIG9iago8PCAv
VHlwZSAvRm9udCAvU3VidHlwZSAvVHlwZTEgL0Jhc2VGb250IC9IZWx2ZXRpY2EgPj4KZW5kb2JqCnhyZWYKMCA2CjAwMDAwMDAw
MDAgNjU1MzUgZiAKMDAwMDAwMDAwOSAwMDAwMCBuIAowMDAwMDAwMDU4IDAwMDAwIG4gCjAwMDAwMDAxMTUgMDAwMDAgbiAKMDAw
MDAwMDI0MSAwMDAwMCBuIAowMDAwMDAwNDM4IDAwMDAwIG4gCnRyYWlsZXIKPDwgL1NpemUgNiAvUm9vdCAxIDAgUiA+PgpzdGFy
dHhyZWYKNTA4CiUlRU9GCg==
', 'base64'));
  PERFORM udocprestamo(vobjeto, vprestamo, 9);
END $$;
