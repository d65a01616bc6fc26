-- Bodies and their authorities: the body row, the persons, the shared
-- address, e-mail and telephone records with their links, and the council's
-- number of members. A body is keyed by municipality, exercise, body type
-- ("01" city hall, "02" council, "03" to "06" annexed bodies) and sequence.

-- Reference: telephone types (one-digit codes).
CREATE TABLE TipoTelefone (
    CodigoTipoTelefone INTEGER NOT NULL,
    DescTipoTelefone   TEXT(30),
    PRIMARY KEY (CodigoTipoTelefone)
);

-- One row per body; CNPJ holds the 14 bare digits.
CREATE TABLE OrgaoInformacao (
    CodigoMunicipio     TEXT(4) NOT NULL,
    AnoExercicio        TEXT(4) NOT NULL,
    CodigoTipoOrgao     TEXT(2) NOT NULL,
    SequenciaOrgao      TEXT(3) NOT NULL,
    CNPJ                TEXT(14),
    RazaoOrgao          TEXT(50),
    ObjetivoOrgao       TEXT(50),
    QtdeServidorAtivo   INTEGER,
    QtdeServidorInativo INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao)
);

-- One row per person of a body: CodigoAutoridade names the role,
-- SequenciaAutoridade ("001" and up) numbers the persons of one role.
CREATE TABLE AutoridadeInformacao (
    CodigoMunicipio     TEXT(4) NOT NULL,
    AnoExercicio        TEXT(4) NOT NULL,
    CodigoTipoOrgao     TEXT(2) NOT NULL,
    SequenciaOrgao      TEXT(3) NOT NULL,
    CodigoAutoridade    TEXT(2) NOT NULL,
    SequenciaAutoridade TEXT(3) NOT NULL,
    Nome                TEXT(50),
    InicioMandato       DATETIME,
    FimMandato          DATETIME,
    Sexo                TEXT(1),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoAutoridade, SequenciaAutoridade)
);

-- Shared records, numbered within the municipality and exercise; each one
-- belongs to a body or a person through exactly one link row.
CREATE TABLE Endereco (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    CodigoEndereco  INTEGER NOT NULL,
    Endereco        TEXT(50),
    Numero          TEXT(10),
    Complemento     TEXT(30),
    Bairro          TEXT(30),
    Cidade          TEXT(30),
    Estado          TEXT(2),
    Cep             TEXT(9),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoEndereco)
);

CREATE TABLE Internet (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    CodigoInternet  INTEGER NOT NULL,
    Email           TEXT(50),
    HomePage        TEXT(50),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoInternet)
);

-- DDD, Telefone and ComplementoTelefone keep their fixed widths (2, 9, 20),
-- padded with blanks.
CREATE TABLE Telefones (
    CodigoMunicipio     TEXT(4) NOT NULL,
    AnoExercicio        TEXT(4) NOT NULL,
    CodigoTelefone      INTEGER NOT NULL,
    CodigoTipoTelefone  INTEGER,
    DDD                 TEXT(2),
    Telefone            TEXT(9),
    ComplementoTelefone TEXT(20),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTelefone)
);

-- Links of a body to its records.
CREATE TABLE OrgaoEndereco (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    CodigoTipoOrgao TEXT(2) NOT NULL,
    SequenciaOrgao  TEXT(3) NOT NULL,
    CodigoEndereco  INTEGER NOT NULL,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoEndereco)
);

CREATE TABLE OrgaoInternet (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    CodigoTipoOrgao TEXT(2) NOT NULL,
    SequenciaOrgao  TEXT(3) NOT NULL,
    CodigoInternet  INTEGER NOT NULL,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoInternet)
);

CREATE TABLE OrgaoTelefone (
    CodigoMunicipio    TEXT(4) NOT NULL,
    AnoExercicio       TEXT(4) NOT NULL,
    CodigoTipoOrgao    TEXT(2) NOT NULL,
    SequenciaOrgao     TEXT(3) NOT NULL,
    CodigoTelefone     INTEGER NOT NULL,
    CodigoTipoTelefone INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoTelefone)
);

-- Links of a person to its records.
CREATE TABLE AutoridadeEndereco (
    CodigoMunicipio     TEXT(4) NOT NULL,
    AnoExercicio        TEXT(4) NOT NULL,
    CodigoTipoOrgao     TEXT(2) NOT NULL,
    SequenciaOrgao      TEXT(3) NOT NULL,
    CodigoAutoridade    TEXT(2) NOT NULL,
    SequenciaAutoridade TEXT(3) NOT NULL,
    CodigoEndereco      INTEGER NOT NULL,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoAutoridade, SequenciaAutoridade, CodigoEndereco)
);

CREATE TABLE AutoridadeInternet (
    CodigoMunicipio     TEXT(4) NOT NULL,
    AnoExercicio        TEXT(4) NOT NULL,
    CodigoTipoOrgao     TEXT(2) NOT NULL,
    SequenciaOrgao      TEXT(3) NOT NULL,
    CodigoAutoridade    TEXT(2) NOT NULL,
    SequenciaAutoridade TEXT(3) NOT NULL,
    CodigoInternet      INTEGER NOT NULL,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoAutoridade, SequenciaAutoridade, CodigoInternet)
);

CREATE TABLE AutoridadeTelefone (
    CodigoMunicipio     TEXT(4) NOT NULL,
    AnoExercicio        TEXT(4) NOT NULL,
    CodigoTipoOrgao     TEXT(2) NOT NULL,
    SequenciaOrgao      TEXT(3) NOT NULL,
    CodigoAutoridade    TEXT(2) NOT NULL,
    SequenciaAutoridade TEXT(3) NOT NULL,
    CodigoTelefone      INTEGER NOT NULL,
    CodigoTipoTelefone  INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao,
                 CodigoAutoridade, SequenciaAutoridade, CodigoTelefone)
);

-- The council's number of members in the exercise (body "02"/"001").
CREATE TABLE OrgaoVereadores (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    CodigoTipoOrgao TEXT(2) NOT NULL,
    SequenciaOrgao  TEXT(3) NOT NULL,
    QtdeVereadores  INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoTipoOrgao, SequenciaOrgao)
);
