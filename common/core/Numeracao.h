#pragma once
// Document numbers: a kind letter, two series letters and four digits ("PAB0013"), shown through
// the format "&&&-&&&&". The last number of each kind lives in the single row of DadosEmpresa; a
// document takes its number inside the transaction that saves it, so two PCs never share one.
#include <QString>

namespace comum {

class BancoDados;

// The number that follows Anterior, with Prefixo as its kind letter: the digits step by one, after
// "9999" they restart at "0000" and the series letters step like an odometer ("AZ" to "BA", "ZZ" back
// to "AA"). The first character of Anterior is ignored; characters it lacks are not supplied.
QString ProximoNumero(const QString& Anterior, const QString& Prefixo);

// The counter columns of DadosEmpresa. Only these names ever reach a statement.
enum class Contador {
    Pedido,          // UltimoPedido, "P"
    Orcamento,       // UltimoOrcamento, "O"
    OrdemFabricacao, // UltimaOrdemFabricacao, "F"
    OrdemEntrega,    // UltimaOrdemEntrega, "E"
    RelVedididu,     // UltimoRelVedididu, "M"
    ReciboClientes,  // UltimoReciboClientes, "R"
    ReciboTerceiros, // UltimoReciboTerceiros, "D"
};

QString ColunaDoContador(Contador contador);
QString LetraDoContador(Contador contador);

// The number the next document of the kind would take, for a screen to show while the document is
// being entered; writes nothing, so it is only a proposal.
QString NumeroProposto(BancoDados& banco, Contador contador);

// Reads the counter, steps it by ProximoNumero, writes it back and returns the new number. Runs inside
// the caller's transaction and never commits: the number and the document that carries it are saved
// or lost together. Throws ErroBanco 3021 when the company row is missing, and std::logic_error when
// called outside a transaction (the read and the write would not be one step).
QString TomandoNumero(BancoDados& banco, Contador contador);

// The number as screens and forms show it: "PAB-0013".
QString NumeroFormatado(const QString& numero);

// "O número <proposto> foi usado em outro computador." and the number the document was saved with, the
// numbers as given (a cheque's are plain). nestePC: the number went to a document saved on this PC,
// which the text then says.
QString TextoNumeroTrocado(const QString& proposto, const QString& gravado, bool nestePC = false);

// Tells the user that the number shown while the document was entered went to another PC's
// document, and which number the save gave it; nothing when the two are the same.
void AvisaNumeroTrocado(const QString& proposto, const QString& gravado);

} // namespace comum
