-- An investment of the married member JOSÉ LUIS PEÑA with three beneficiaries sharing it whole: his wife, who
-- is a client herself, and their son and his sister, who are not. Opened through the contract and beneficiary
-- functions, as the contract editor saves it; still waiting for its funding.
DO $$
DECLARE
  vcontrato integer;
BEGIN
  IF EXISTS (SELECT 1 FROM contrato c WHERE c.clienteid = 3 AND c.productopid = 'PF')
     OR NOT EXISTS (SELECT 1 FROM cliente c WHERE c.clienteid IN (3, 4) HAVING count(*) = 2) THEN
    RETURN;
  END IF;
  vcontrato := icontrato(1, 'ADM', 'PF', 0, 3, 'ADM', 0, 0, '2026-03-02', '2026-08-29', 25000, 6.50, 1, '', 0, 0,
                         0, 4);
  PERFORM ibeneficiario(vcontrato, 'ANA ISABEL', 'MARTÍNEZ', 'SÁNCHEZ', 50, 'ESPOSA', 4, 'PRIV. 16 DE SEPTIEMBRE',
                        '4507', 'B', 'BLVD. 5 DE MAYO Y CALLE 43 SUR', 'CASA AZUL CON PORTÓN NEGRO', 72534,
                        '2222310045', 4, 1, 21);
  PERFORM ibeneficiario(vcontrato, 'LUIS FERNANDO', 'PEÑA', 'MARTÍNEZ', 30, 'HIJO', 1, 'PRIV. 16 DE SEPTIEMBRE',
                        '4507', 'B', 'BLVD. 5 DE MAYO Y CALLE 43 SUR', 'CASA AZUL CON PORTÓN NEGRO', 72534,
                        '2226781235', 4, 1, 21);
  PERFORM ibeneficiario(vcontrato, 'ROSA MARÍA', 'PEÑA', 'RAMÍREZ', 20, 'HERMANA', 1, 'CALLE 4 NORTE', '15', '',
                        'AV. MORELOS Y CALLE 2 ORIENTE', 'FRENTE A LA PARROQUIA', 72760, '2222471590', 13, 3, 21);
END $$;
