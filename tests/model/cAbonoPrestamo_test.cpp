// The loan payment record: the command it sends, whatever the payment window kept beside it.
#include <gtest/gtest.h>
#include "model/cAbonoPrestamo.h"
#include "support/Capture.h"

TEST(cAbonoPrestamo, SendsTheTwentyValuesInOrder)
{
    EchoCapture echo;
    cAbonoPrestamo a;
    a.TransaccionID = 7;
    a.ClienteID = 2;
    a.Numero = 3;
    a.IdRenglon = 11;
    CopyBounded(a.Serie, "ADM");
    a.SetFecha(cFecha().Set(2026, 12, 14));
    a.Capital = 100;
    a.Interes = 40;
    a.Moratorio = 5;
    a.IVA = 5;
    a.SubTotal = 150;
    a.Factura = 9;
    a.NoPago = 4;
    cAbonoPrestamo b(a);
    CopyBounded(b.Clave, "001-000002");
    b.Prestamo.PrestamoID = 99;
    // No database here: the command is formatted and echoed before it fails.
    EXPECT_THROW(a.Apply(), ZelvoError);
    EXPECT_THROW(b.Apply(), ZelvoError);
    auto commands = echo.Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0], "select * from fabonoprestamo(7, 2, 3, 0, 11, 'ADM', '2026-12-14', 100.000000, 40.000000, "
                           "5.000000, 5.000000, 150.000000, 150.000000, 9, 0.000000, 0.000000, 0, 0.000000, '', 4);");
    EXPECT_EQ(commands[0], commands[1]); // the client key and the embedded loan never reach the server
}
