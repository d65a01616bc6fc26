-- Education, health, public security and social assistance.

-- Reference: responsible networks: 1 municipality, 2 state, 3 private,
-- 4 federal union, 5 philanthropic.
CREATE TABLE Responsavel (
    CodigoResponsavel INTEGER NOT NULL,
    DescResponsavel   TEXT(30),
    PRIMARY KEY (CodigoResponsavel)
);

-- Reference: social-assistance areas (1 to 6).
CREATE TABLE AreasAssistenciaSocial (
    CodigoAreaAssistSocial INTEGER NOT NULL,
    DescAssistSocial       TEXT(50),
    PRIMARY KEY (CodigoAreaAssistSocial)
);

-- One row per municipality and exercise: the education-fund law and the
-- pupils transferred between the municipal network and the others.
CREATE TABLE Educacao (
    CodigoMunicipio       TEXT(4) NOT NULL,
    AnoExercicio          TEXT(4) NOT NULL,
    LeiFundoMunicipal     INTEGER,
    DataLeiFundoMunicipal DATETIME,
    TransfParaOutrasRedes INTEGER,
    TransfDeOutrasRedes   INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio)
);

-- One row per network (codes 1 to 5): enrolments, rates, school units and
-- staff.
CREATE TABLE EducacaoMunicipio (
    CodigoMunicipio             TEXT(4) NOT NULL,
    AnoExercicio                TEXT(4) NOT NULL,
    CodigoResponsavel           INTEGER NOT NULL,
    QtdeMatrEdInfantilCreche    INTEGER,
    QtdeMatrEdInfantilPreEscola INTEGER,
    QtdeMatrEnsFundamental      INTEGER,
    QtdeMatrEnsMedio            INTEGER,
    QtdeMatrSuperior            INTEGER,
    QtdeMatrEspecial            INTEGER,
    QtdeMatrSupletivo1Grau      INTEGER,
    QtdeMatrSupletivo2Grau      INTEGER,
    PercentAprovacao            DOUBLE,
    PercentEvasao               DOUBLE,
    PercentReprovacao           DOUBLE,
    QtdeUnidEscolar             INTEGER,
    QtdePesOcupDocente          INTEGER,
    QtdePesOcupAdmApoio         INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoResponsavel)
);

-- One row per municipality and exercise: the health-fund law and the
-- notifiable diseases.
CREATE TABLE Saude (
    CodigoMunicipio       TEXT(4) NOT NULL,
    AnoExercicio          TEXT(4) NOT NULL,
    LeiFundoMunicipal     INTEGER,
    DataLeiFundoMunicipal DATETIME,
    QtdeCasoDoenca        INTEGER,
    CoeficienteDoenca     DOUBLE,
    QtdeHabitanteDoenca   INTEGER,
    QtdeObito             INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio)
);

-- One row per network (codes 1, 2, 3 and 5): hospitals, beds, attendances
-- and staff. DataBaseHospital is "dd/mm/yyyy" text.
CREATE TABLE SaudeMunicipio (
    CodigoMunicipio          TEXT(4) NOT NULL,
    AnoExercicio             TEXT(4) NOT NULL,
    CodigoResponsavel        INTEGER NOT NULL,
    QtdeUnidHospital         INTEGER,
    QtdeLeitoDisponivel      INTEGER,
    QtdeLeitoOcupado         INTEGER,
    FonteHospital            TEXT(30),
    DataBaseHospital         TEXT(10),
    QtdeConsultaAmbulatorial INTEGER,
    QtdeInternacao           INTEGER,
    QtdePessoalTecnico       INTEGER,
    QtdePessoalApoio         INTEGER,
    FontePessoal             TEXT(30),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoResponsavel)
);

-- One row per municipality and exercise: municipal guard, prisons and
-- police staff. The base dates are "dd/mm/yyyy" text.
CREATE TABLE Seguranca (
    CodigoMunicipio         TEXT(4) NOT NULL,
    AnoExercicio            TEXT(4) NOT NULL,
    QuadroAprovadoGuarda    INTEGER,
    QuadroOcupadoGuarda     INTEGER,
    QtdeUnidPrisional       INTEGER,
    CapacidadeUnidPrisional INTEGER,
    OcupacaoMedia           INTEGER,
    FonteUnidPrisional      TEXT(30),
    DataBaseUnidPrisional   TEXT(10),
    QtdeOcupadoCivil        INTEGER,
    FonteOcupadoCivil       TEXT(30),
    DataBaseOcupadoCivil    TEXT(10),
    QtdeOcupadoMilitar      INTEGER,
    FonteOcupadoMilitar     TEXT(30),
    DataBaseOcupadoMilitar  TEXT(10),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio)
);

-- One row per social-assistance area (codes 1, 2, 4, 5 and 6).
CREATE TABLE SaudeAssistenciaSocial (
    CodigoMunicipio        TEXT(4) NOT NULL,
    AnoExercicio           TEXT(4) NOT NULL,
    CodigoAreaAssistSocial INTEGER NOT NULL,
    QtdeAssistSocial       INTEGER,
    CapacidadeAssistSocial INTEGER,
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, CodigoAreaAssistSocial)
);
