#pragma once
// The sale texts that the merge of a document and the printed quote or order show: the
// description led by tabs, a long date without its weekday. The activity and city names are the
// people registry's (pessoas::NomeAtividade, pessoas::NomeCidade).
#include <QDate>
#include <QString>

namespace vendas {

// Every non-empty line of the description led by a TAB, lines joined by CR LF, empty lines
// dropped, no TAB or CR LF left at the end. Both CR LF and a lone LF end a line (a text box on
// Linux gives LF).
QString TabulandoLinhas(const QString& descricao);

// The trimmed text after its first comma and the character that follows it ("sábado, 19 de
// dezembro de 2026" gives "19 de dezembro de 2026"); a text without a comma is returned trimmed.
QString TiraDiaDaSemana(const QString& data);

// A "dd-mm-yyyy" text in the long date format without its weekday; "" when it is no date.
QString DataPorExtenso(const QString& data);
// The date in the long date format without its weekday; "" for an invalid date.
QString DataPorExtenso(const QDate& data);

// The sentence of the delivery option selected (0, 1 or 2); "" for none.
QString TextoLocalEntrega(int opcao);

} // namespace vendas
